/*
 * Writes a value as text by walking its type information and appending to one buffer, `mText`.
 * `SerializeValue` looks through holders and picks a writer by kind; lists, maps and objects call
 * it again for what they contain. The options decide at each step about quotes, type marks, line
 * breaks and which fields appear. `Open` and `Close` must be called in pairs, since their shared
 * count tells the outermost bracket from the inner ones.
 */
#include "serialization/json/FJsonSerializer.h"

#include <utility>

#include "base/reflection/SystemMethodExtensions.h"
#include "base/reflection/TypeAssistant.h"
#include "base/text/DemangledName.h"
#include "base/text/NumberFormat.h"
#include "serialization/NestingGuard.h"
#include "serialization/json/FJson.h"

namespace Quarn {
namespace {

/// The type that a holder is declared with.
const TypeInfo& DeclaredType(const TypeInfo& type) {
    return type.Kind == ETypeKind::Nullable ? *type.Element : type;
}

/// Maps, lists, callbacks and other instances of templates.
bool IsGeneric(const MemberInfo& member) {
    // This leaves out fields only. The same map or list is written when it is the whole value or
    // an item of another.
    const TypeInfo& type = DeclaredType(*member.Type);
    return type.Kind == ETypeKind::Map || type.Kind == ETypeKind::Opaque || member.Options.Form == EFieldForm::List ||
           (type.Kind == ETypeKind::Object && DemangledName(*type.Rtti).ends_with('>'));
}

/// Whether a field of this type could lead back to the object.
bool CanHold(const TypeInfo& type, AnyView object) {
    // Outside polymorphic mode `IsWritten` drops the fields that this accepts, which stops an
    // object that points to itself from being written again and again. An `Any` field can hold an
    // object of whatever type, so it counts as well.
    if (type.Kind != ETypeKind::Nullable) {
        return type.Kind == ETypeKind::Any;
    }
    if (type.Nullable->Accepts != nullptr && object.Type->AsReflected != nullptr) {
        return type.Nullable->Accepts(*object.Type->AsReflected(const_cast<void*>(object.Address)));
    }
    return type.Element == object.Type;
}

} // namespace

std::string FJsonSerializer::Serialize(AnyView value) {
    // Makes the serializer reusable: the last call moved the text out, and a call that threw may
    // have left brackets counted as open.
    mText.clear();
    mOpenCount = 0;
    SerializeValue(value, false);
    return std::move(mText);
}

void FJsonSerializer::SerializeValue(AnyView declared, bool mayAppendType) {
    const AnyView value = Unwrap(declared);
    // `ParseNullable` takes these two quotes for an empty word and leaves its holder empty, unless
    // it holds a string.
    if (!value) {
        mText += "\"\"";
        return;
    }
    switch (value.Type->Kind) {
        case ETypeKind::String: return SerializeString(value.Get<std::string>());
        case ETypeKind::Char: return SerializeString(SystemMethodExtensions::ValueText(value));
        case ETypeKind::Map: return SerializeDict(value);
        case ETypeKind::Array: return SerializeList(value);
        case ETypeKind::Enum: return SerializeEnum(value);
        case ETypeKind::Object:
        case ETypeKind::Opaque:
            // The mark is needed only where the declaration does not tell the type. A holder
            // declared for a base but filled with a derived object gets one, a plain field does
            // not; an `Any` never tells the type, so objects in it are marked whenever the caller
            // allows it.
            return SerializeObject(value, mayAppendType && value.Type != &DeclaredType(*declared.Type));
        case ETypeKind::Float: mText += FormatNumber(value.Get<float>(), "0.#####"); return;
        case ETypeKind::Double: mText += FormatNumber(value.Get<double>(), "0.########"); return;
        default: mText += SystemMethodExtensions::ValueText(value); return;
    }
}

void FJsonSerializer::SerializeString(std::string_view text) {
    if (mOptions.IsLog) {
        mText += text;
        return;
    }
    // Only the surrounding quotes depend on the options. A quote inside the text keeps its
    // backslash, without which the reader would drop it. Field names pass through here too and
    // follow the same rules.
    const std::string_view quote = mOptions.IsDisableQuotationChar || mOptions.IsPolymorphic ? "" : "\"";
    mText += quote;
    for (const char character : text) {
        switch (character) {
            case '\b': mText += "\\b"; break;
            case '\t': mText += "\\t"; break;
            case '\n': mText += "\\n"; break;
            case '\f': mText += "\\f"; break;
            case '"': mText += "\\\""; break;
            case '\r': break;
            default: mText += character; break;
        }
    }
    mText += quote;
}

void FJsonSerializer::SerializeEnum(AnyView value) {
    const int64_t number = LoadInteger(*value.Type, value.Address);
    mText += mOptions.IsLog ? value.Type->Names().NameOf(number) : std::to_string(number);
}

void FJsonSerializer::SerializeList(AnyView list) {
    const NestingGuard nesting;
    Open('[');
    const char* separator = "";
    ForEachElement(list, [&](AnyView item) {
        // The first item gets an empty separator and leaves a comma for the next, so `[1,2]` has
        // none at either end.
        mText += std::exchange(separator, ",");
        SerializeValue(item, mOptions.IsPolymorphic);
    });
    Close(']');
}

void FJsonSerializer::SerializeDict(AnyView dictionary) {
    const NestingGuard nesting;
    Open('{');
    const char* separator = "";
    ForEachEntry(dictionary, [&](AnyView key, AnyView value) {
        mText += std::exchange(separator, ",");
        SerializeValue(key, false);
        mText += ':';
        SerializeValue(value, mOptions.IsPolymorphic);
    });
    Close('}');
}

void FJsonSerializer::SerializeObject(AnyView object, bool isAppendType) {
    const TypeInfo& type = *object.Type;
    // Plug-in, own text form, then fields is the order in which the reader chooses too; only the
    // log puts `ToString` first. A type mark goes with the field form alone, since the other forms
    // are taken over as they come.
    if (mOptions.IsLog && type.ToString != nullptr) {
        mText += type.ToString(object.Address);
    } else if (const FJson::SerializePlugin* plugin = FJson::FindSerializePlugin(type)) {
        mText += (*plugin)(object);
    } else if (type.WriteText != nullptr) {
        mText += type.WriteText(object.Address);
    } else {
        if (isAppendType) {
            mText += "${" + TypeAssistant::GetTypeName(type) + "}";
        }
        SerializeFields(object);
    }
}

void FJsonSerializer::SerializeFields(AnyView object) {
    const NestingGuard nesting;
    Open('{');
    const char* separator = "";
    for (const MemberInfo& member : object.Type->Members()) {
        // The separator moves on only for a field that is written, so one that is left out leaves
        // no stray comma.
        if (IsWritten(member, object)) {
            mText += std::exchange(separator, ",");
            SerializeString(member.Name);
            mText += ':';
            SerializeValue({member.Type, member.In(object.Address)}, mOptions.IsPolymorphic);
        }
    }
    Close('}');
}

bool FJsonSerializer::IsWritten(const MemberInfo& member, AnyView object) const {
    if (member.Kind != EMemberKind::Field || member.IsReadOnly || member.Options.IsNonSerialized) {
        return false;
    }
    if (mOptions.IsOnlySerializableFields && !member.Options.IsSerializeField) {
        return false;
    }
    if (IsGeneric(member) || (!mOptions.IsPolymorphic && CanHold(*member.Type, object))) {
        return false;
    }
    // A field whose holder is empty is left out altogether, instead of being written as `""`.
    return static_cast<bool>(Unwrap({member.Type, member.In(object.Address)}));
}

void FJsonSerializer::Open(char bracket) {
    mText += bracket;
    // The increment comes first in the condition, so brackets are counted whatever the options
    // say. Only the outermost pair gets line breaks: `{"A":[1]}` keeps `"A":[1]` on one indented
    // line between its braces.
    if (++mOpenCount == 1 && mOptions.IsPretty) {
        mText += "\n\t";
    }
}

void FJsonSerializer::Close(char bracket) {
    if (--mOpenCount == 0 && mOptions.IsPretty) {
        mText += '\n';
    }
    mText += bracket;
}

} // namespace Quarn
