/*
 * Fills the name table from stored data, copies it for cloned objects and finds the object behind
 * a name. Load passes each member to ReadValue, which picks the field to fill from the form of the
 * stored value. FindObject is the untyped half of Q, which supplies the type test and casts the
 * result.
 */
#include "engine/InspectableEngineDictionary.h"

#include "base/math/Arithmetic.h"
#include "platform/storage/Storage.h"

namespace Quarn {

namespace {

using Platform::StoredValue;
using Value = InspectableEngineDictionary::Value;

/// The long form of a value in a source.
struct WrittenValue : Value {
    static constexpr auto Fields() {
        return std::tuple{Field{"IntVal", &Value::IntVal}, Field{"NumVal", &Value::NumVal},
                          Field{"StrVal", &Value::StrVal}, Field{"ObjVal", &Value::ObjVal},
                          Field{"ColorVal", &Value::ColorVal}};
    }
};

// The first key found in this order decides: a map with both IntVal and StrVal counts as Int,
// though both fields are read. With none of the four it is Obj.
Value::EType TypeOfLongForm(const StoredValue& stored) {
    using enum Value::EType;
    for (const auto& [key, type] : {std::pair{"IntVal", Int}, {"NumVal", Num}, {"StrVal", Str}, {"ColorVal", Color}}) {
        if (stored.Find(key) != nullptr) {
            return type;
        }
    }
    return Obj;
}

// "-12.5" passes; "-" fails for want of a digit, and "1e5" because of its letter.
bool LooksLikeNumber(std::string_view text) {
    return text.find_first_not_of("-.0123456789") == std::string_view::npos &&
           text.find_first_of("0123456789") != std::string_view::npos;
}

Value ReadValue(const StoredValue& stored, Platform::LoadContext& context) {
    Value value;
    if (stored.IsMap()) {
        // The assignment keeps just the Value part, which loses nothing, as WrittenValue adds no
        // data. Type must be set afterwards, or it would be overwritten.
        value = Platform::Read<WrittenValue>(stored, context);
        value.Type = TypeOfLongForm(stored);
    } else if (stored.IsList() || (stored.IsText() && stored.Text().starts_with('#'))) {
        value.ColorVal = Platform::Read<Platform::Color>(stored);
        value.Type = Value::EType::Color;
    } else if (stored.IsText() && LooksLikeNumber(stored.Text())) {
        value.NumVal = stored.Number();
        // Both number fields are filled, so code may read "2.5" as a float or as the whole number
        // 2.
        value.IntVal = TruncateToInt<int32_t>(value.NumVal);
        value.Type = Value::EType::Num;
    } else {
        // Other plain text is taken as an object reference, so a string has to be written in the
        // long form, with StrVal.
        value.ObjVal = Platform::Read<Platform::ObjectRef>(stored, context);
        value.Type = Value::EType::Obj;
    }
    return value;
}

} // namespace

void InspectableEngineDictionary::Table::Load(const StoredValue& stored, Platform::LoadContext& context) {
    for (const auto& [name, value] : stored.Members()) {
        Add(name, ReadValue(value, context));
    }
}

void InspectableEngineDictionary::Table::CopyFrom(const Table& original, const Platform::CloneMap& copies) {
    *this = original;
    // The assignment leaves the references as they are in the original, so each is copied again
    // with the clone map at hand.
    for (auto& [name, value] : *this) {
        Platform::CopyValue(value.ObjVal, original[name].ObjVal, copies);
    }
}

Platform::Object* InspectableEngineDictionary::FindObject(std::string_view name, bool isThrowOnError,
                                                          bool (*accepts)(const Platform::Object&),
                                                          const std::type_info& wanted) const {
    Platform::Object* const object = Values[name].ObjVal.Get();
    const auto describe = [&] { return std::string(name) + "|" + Name() + "|" + Platform::SimpleTypeName(wanted); };
    if (object == nullptr && isThrowOnError) {
        throw KeyNotFoundError(describe());
    }
    // A null gets this far only if the caller has asked for no error.
    if (object == nullptr || accepts(*object)) {
        return object;
    }
    // A component stands for its node but not for its siblings: if the node does not fit either,
    // the search ends in the TypeError.
    if (const auto* component = dynamic_cast<Component*>(object); component && accepts(component->GetNode())) {
        return &component->GetNode();
    }
    if (const auto* node = dynamic_cast<Platform::Node*>(object)) {
        // If several components fit, the first in the node's order is returned.
        for (const auto& component : node->Components()) {
            if (accepts(*component)) {
                return component.get();
            }
        }
    }
    throw TypeError("wrong type of element: " + describe());
}

} // namespace Quarn
