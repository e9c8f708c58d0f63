/*
 * Follows, creates and changes values whose type is known only through a TypeInfo, whose function
 * pointers do the typed work.
 */
#include "base/reflection/AnyValue.h"

#include "base/Errors.h"

namespace Quarn {

void ThrowInvalidCast(const TypeInfo* actual, const TypeInfo& wanted) {
    throw TypeError("invalid cast from " + (actual != nullptr ? actual->FullName() : "null") + " to " +
                    wanted.FullName());
}

AnyView Unwrap(AnyView value) {
    if (!value) {
        return {};
    }
    const TypeInfo& type = *value.Type;
    if (type.Kind == ETypeKind::Nullable) {
        // Recurses because layers can nest, such as a pointer in an AnyValue; a null address ends
        // it.
        return Unwrap({type.Element, type.Nullable->Get(value.Address)});
    }
    if (type.Kind == ETypeKind::Any) {
        return Unwrap(value.Get<AnyValue>().Ref());
    }
    if (type.AsReflected != nullptr) {
        const Reflected& object = *type.AsReflected(const_cast<void*>(value.Address));
        // An object of a class derived from the declared one is viewed anew as its own class.
        return typeid(object) == *type.Rtti ? value : AnyView::Of(object);
    }
    return value;
}

AnyRef AppendElement(AnyRef array) {
    const TypeInfo& type = *array.Type;
    // Read before Resize, as the old count is the index of the new element.
    const size_t index = type.Array->Count(array.Address);
    return {type.Element,
            static_cast<std::byte*>(type.Array->Resize(array.Address, index + 1)) + index * type.Element->Size};
}

void ResetValue(AnyRef value) {
    value.Type->RequireConstructor();
    value.Type->Reset(value.Address);
}

AnyValue AnyValue::New(const TypeInfo& type) {
    type.RequireConstructor();
    AnyValue any;
    any.mType = &type;
    // The deleter is passed along because a shared pointer to void cannot tell how to destroy the
    // value.
    any.mValue.reset(type.Create(), type.Destroy);
    return any;
}

} // namespace Quarn
