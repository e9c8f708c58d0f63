#pragma once

#include <memory>
#include <utility>

#include "base/reflection/TypeOf.h"

namespace Quarn {

/// Throws the `TypeError` for a value that is not of the wanted type.
[[noreturn]] void ThrowInvalidCast(const TypeInfo* actual, const TypeInfo& wanted);

/// Refers to a value whose type is known only at run time, or to nothing. It owns nothing. Use it through its two
/// names: `AnyView` reads, `AnyRef` may also write.
template <class Void>
struct BasicAnyRef {
    template <class T>
    using Like = std::conditional_t<std::is_const_v<Void>, const T, T>;

    const TypeInfo* Type = nullptr;
    Void* Address = nullptr;

    /// A `Reflected` is referred to as its own class, whatever T is.
    template <class T>
    static BasicAnyRef Of(T& value) {
        if constexpr (std::is_base_of_v<Reflected, T>) {
            if (typeid(value) != typeid(T)) {
                return {&value.GetTypeInfo(), dynamic_cast<Void*>(&value)};
            }
        }
        return {&TypeOf<T>(), &value};
    }

    explicit operator bool() const { return Address != nullptr; }

    operator BasicAnyRef<const void>() const
        requires(!std::is_const_v<Void>)
    {
        return {Type, Address};
    }

    /// The value if it is exactly a T, else null.
    template <class T>
    Like<T>* As() const {
        return Type == &TypeOf<T>() ? static_cast<Like<T>*>(Address) : nullptr;
    }

    /// The value, which must be exactly a T.
    template <class T>
    Like<T>& Get() const {
        if (As<T>() == nullptr) {
            ThrowInvalidCast(Type, TypeOf<T>());
        }
        return *As<T>();
    }
};

using AnyView = BasicAnyRef<const void>;
using AnyRef = BasicAnyRef<void>;

/// What a value stands for: the content of an optional, pointer or `AnyValue` (nothing if that is empty), and a
/// `Reflected` as its own class.
AnyView Unwrap(AnyView value);

/// Calls `visit(AnyView element)` for each element of a vector.
template <class Visitor>
void ForEachElement(AnyView array, Visitor visit) {
    const TypeInfo& type = *array.Type;
    const auto* element = static_cast<const std::byte*>(type.Array->Data(array.Address));
    for (size_t left = type.Array->Count(array.Address); left > 0; --left, element += type.Element->Size) {
        visit(AnyView{type.Element, element});
    }
}

/// Gives a vector `count` elements, keeping those that it has, and calls `visit(AnyRef element)` for each.
template <class Visitor>
void ResizeAndVisit(AnyRef array, size_t count, Visitor visit) {
    const TypeInfo& type = *array.Type;
    auto* element = static_cast<std::byte*>(type.Array->Resize(array.Address, count));
    for (; count > 0; --count, element += type.Element->Size) {
        visit(AnyRef{type.Element, element});
    }
}

/// Appends a fresh element to a vector and answers it.
AnyRef AppendElement(AnyRef array);

/// Calls `visit(AnyView key, AnyView value)` for each entry of a map.
template <class Visitor>
void ForEachEntry(AnyView map, Visitor visit) {
    auto typed = [&](const void* key, const void* value) {
        visit(AnyView{map.Type->Key, key}, AnyView{map.Type->Element, value});
    };
    const auto call = [](void* context, const void* key, const void* value) {
        (*static_cast<decltype(typed)*>(context))(key, value);
    };
    map.Type->Map->ForEach(map.Address, call, &typed);
}

/// Makes a value as good as new. Throws a `TypeError` when its type has no default constructor.
void ResetValue(AnyRef value);

/// Owns a value of any type, or nothing. Copies share the value.
class AnyValue {
public:
    AnyValue() = default;

    /// A fresh value. Throws a `TypeError` when the type has no default constructor.
    static AnyValue New(const TypeInfo& type);

    template <class T, class... Args>
    static AnyValue Make(Args&&... args) {
        AnyValue any;
        any.mType = &TypeOf<T>();
        any.mValue = std::make_shared<T>(std::forward<Args>(args)...);
        return any;
    }

    template <class T>
    static AnyValue Of(T value) {
        return Make<T>(std::move(value));
    }

    explicit operator bool() const { return mValue != nullptr; }
    const TypeInfo* Type() const { return mType; }
    AnyRef Ref() const { return {mType, mValue.get()}; }

    template <class T>
    T* As() const {
        return Ref().As<T>();
    }

    template <class T>
    T& Get() const {
        return Ref().Get<T>();
    }

private:
    const TypeInfo* mType = nullptr;
    std::shared_ptr<void> mValue;
};

} // namespace Quarn
