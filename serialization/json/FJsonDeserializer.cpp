/*
 * Turns text into typed values by recursive descent, with `Index` as the cursor. `ParseAs` resets
 * a target and settles its type, `Parse` picks a reader by type first and by `Token` second, and
 * arrays and objects come back to `ParseAs` for what they hold. `Token` is shared state: it must
 * hold the token in front of a value before either of the two is called. A `Value` token leaves
 * the word for the value's reader to take.
 */
#include "serialization/json/FJsonDeserializer.h"

#include "base/Errors.h"
#include "base/collections/SlimDictionary.h"
#include "base/logging/FDebug.h"
#include "base/reflection/FieldOrPropertyInfo.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "base/reflection/TypeAssistant.h"
#include "base/text/IgnoreCase.h"
#include "base/text/StringQuarnUtility.h"
#include "serialization/NestingGuard.h"
#include "serialization/json/FJson.h"

namespace Quarn {
namespace {

using EToken = FJsonDeserializer::EToken;

bool HasOwnText(const TypeInfo& type) {
    return type.ReadText != nullptr || FJson::FindDeserializePlugin(type) != nullptr;
}

bool IsArray(const TypeInfo& type) {
    return (type.Kind == ETypeKind::Nullable ? type.Element->Kind : type.Kind) == ETypeKind::Array;
}

bool OpensValue(EToken token) {
    return token == EToken::ArrOpen || token == EToken::ObjOpen || token == EToken::Value;
}

// The order matters, as a whole number would also parse as a double. Quotes are gone by now, so
// `12` and `"12"` both become the `int64_t` 12.
AnyValue ValueOfWord(std::string word) {
    if (const auto integer = SystemMethodExtensions::TryParse<int64_t>(word)) {
        return AnyValue::Of(*integer);
    }
    if (const auto decimal = SystemMethodExtensions::TryParse<double>(word)) {
        return AnyValue::Of(*decimal);
    }
    return word.empty() ? AnyValue() : AnyValue::Of(std::move(word));
}

/// What the key of an object's member says: "Name", or "${Type}Name".
struct FieldKey {
    std::string Name;
    const TypeInfo* Type = nullptr;

    explicit FieldKey(std::string key) : Name(std::move(key)) {
        // Without quotes the key `${Foo}Bar` is cut at its opening brace, a break character, and
        // arrives here as `$`. A key that names a type must therefore be quoted.
        if (Name.empty() || Name == "$") {
            throw IndexError("a member has no name");
        }
        if (Name.starts_with("${")) {
            // In `${Foo}Bar` the closing brace is at 5, so the type name is the 3 characters from
            // 2 on, and 6 characters are erased to leave `Bar`.
            const size_t end = std::min(Name.find('}'), Name.size());
            Type = TypeAssistant::GetType(std::string_view(Name).substr(2, end - 2), false, true);
            Name.erase(0, end + 1);
        }
    }

    FieldOrPropertyInfo FindIn(const TypeInfo& type) const { return {type, Name, {.Static = true}}; }
};

} // namespace

void FJsonDeserializer::Deserialize(AnyRef target) {
    // A string as the whole target takes the text as it stands, quotes and escapes included;
    // strings further down are read as words.
    if (auto* text = target.As<std::string>()) {
        *text = Json;
        return;
    }
    // A list may come without its outer brackets. For `1,2` the opening token is made up and
    // nothing is consumed, so `ParseArray` starts at the 1 and stops at the end of the text.
    Token = IsArray(*target.Type) && Peek() != '[' ? EToken::ArrOpen : NextToken();
    for (; Token == EToken::Comment; Token = NextToken()) {
        HandleComment(NextComment(), {}, {});
    }
    ParseAs(nullptr, target);
}

// Fields are reset and parsed one by one as they are named. An unknown name throws midway, and the
// fields set before it keep their new values.
void FJsonDeserializer::DeserializeToTarget(AnyRef target) {
    if (StringQuarnUtility::IsBlank(Json)) {
        return;
    }
    FDebug::Assert(NextToken() == EToken::ObjOpen, "json format error");
    for (std::string word = NextWord(); !word.empty(); word = NextWord()) {
        Skip();
        const FieldKey key(std::move(word));
        const FieldOrPropertyInfo field = key.FindIn(*target.Type);
        if (!field.IsField()) {
            throw AssertionError("not found field: " + key.Name + "\n" + SystemMethodExtensions::ValueText(target));
        }
        Token = NextToken();
        ParseAs(key.Type, field.Ref(target));
        if (NextToken() == EToken::Close) {
            return;
        }
    }
}

/// Replaces the target by a value of the given type, which is its own when none is given.
void FJsonDeserializer::ParseAs(const TypeInfo* type, AnyRef target) {
    // Arrays are appended to, and an empty word writes nothing, so parts of the former value would
    // survive without this.
    ResetValue(target);
    Parse(type == nullptr || type == target.Type ? target : TypeAssistant::NewInto(target, *type));
}

/// The target is fresh, so a token that opens no value leaves the type's default.
void FJsonDeserializer::Parse(AnyRef target) {
    const TypeInfo& type = *target.Type;
    // A plug-in comes before the type's own reader, and both come before any look at the token.
    // They are thus called even when no value was opened, and may find nothing to read.
    if (const FJson::DeserializePlugin* plugin = FJson::FindDeserializePlugin(type)) {
        (*plugin)(target, *this);
    } else if (type.ReadText != nullptr) {
        type.ReadText(target.Address, *this);
    } else if (type.Kind == ETypeKind::Nullable) {
        ParseNullable(target);
    } else if (type.Kind == ETypeKind::Any) {
        ParseUntyped(target);
    } else if (Token == EToken::ArrOpen) {
        ParseArray(target);
    } else if (Token == EToken::ObjOpen) {
        ParseObject(target);
    } else if (Token == EToken::Value) {
        ParseValue(target);
    }
}

void FJsonDeserializer::ParseNullable(AnyRef target) {
    const TypeInfo& type = *target.Type->Element;
    // An empty word, such as the `""` that the serializer writes for an empty holder, leaves the
    // holder empty, with the quotes consumed. Any other word is given back by restoring `Index`.
    // Strings are exempt, since `""` is a value for them.
    if (Token == EToken::Value && type.Kind != ETypeKind::String) {
        const size_t start = Index;
        if (NextWord().empty()) {
            return;
        }
        Index = start;
    }
    if (OpensValue(Token) || HasOwnText(type)) {
        Parse(TypeAssistant::NewInto(target, type));
    }
}

void FJsonDeserializer::ParseUntyped(AnyRef target) {
    if (Token == EToken::ArrOpen) {
        ParseArray(TypeAssistant::NewInto(target, TypeOf<std::vector<AnyValue>>()));
    } else if (Token == EToken::ObjOpen) {
        ParseObject(TypeAssistant::NewInto(target, TypeOf<SlimDictionary<std::string, AnyValue>>()));
    } else if (Token == EToken::Value) {
        target.Get<AnyValue>() = ValueOfWord(NextWord());
    }
}

void FJsonDeserializer::ParseValue(AnyRef target) {
    std::string word;
    try {
        word = NextWord(BREAK_CHARS, target.Type->Kind == ETypeKind::Enum);
        if (word.empty()) {
            return;
        }
        if (bool* flag = target.As<bool>()) {
            *flag = word != "0" && !EqualsIgnoreCase(word, "false");
        } else {
            SystemMethodExtensions::ChangeType(word, target);
        }
    } catch (const Error&) {
        // `word` is declared outside the `try` so that the message can show it. It is still empty
        // if `NextWord` itself threw.
        std::throw_with_nested(FormatError(fmt::format("Parse Value Error: {0} {1} {2}", target.Type->FullName(),
                                                       IsAtEnd() ? Json : CharacterAt(Index), word)));
    }
}

void FJsonDeserializer::ParseArray(AnyRef target) {
    if (target.Type->Kind != ETypeKind::Array) {
        throw FormatError("an array cannot be read as " + target.Type->FullName());
    }
    const NestingGuard nesting;
    int32_t index = 0;
    do {
        const size_t start = Index;
        const TypeInfo* itemType = nullptr;
        HeldComment comment;
        // Separators in a row collapse here, so `[1,,2]` has two items. The type mark is looked
        // for anew in front of each token, because it stands directly before its value.
        do {
            itemType = NextOverridePolymorphicType();
            Token = NextToken();
            comment = Token == EToken::Comment ? NextComment() : comment;
        } while (Token == EToken::Skip || Token == EToken::Comment);
        if (Token == EToken::Close) {
            return;
        }
        const AnyRef item = AppendElement(target);
        ParseAs(itemType, item);
        HandleComment(comment, AnyView::Of(index), item);
        ++index;
        // An item that consumed nothing would meet the same text again and append without end. At
        // the end of the text the loop stops by itself.
        if (Index <= start && !IsAtEnd()) {
            throw FormatError(fmt::format("no {} at position {}", item.Type->FullName(), Index));
        }
    } while (!IsAtEnd());
}

void FJsonDeserializer::ParseObject(AnyRef target) {
    const bool isMap = target.Type->Kind == ETypeKind::Map;
    if (!isMap && target.Type->Kind != ETypeKind::Object) {
        throw FormatError("an object cannot be read as " + target.Type->FullName());
    }
    const NestingGuard nesting;
    HeldComment comment;
    for (Token = NextToken(); Token != EToken::Close; Token = NextToken()) {
        if (Token == EToken::Comment) {
            comment = NextComment();
        } else if (Token == EToken::Value && IsAtEnd()) {
            throw IndexError("the text ends inside an object");
        } else if (Token != EToken::Skip) {
            AnyValue key = AnyValue::New(isMap ? *target.Type->Key : TypeOf<std::string>());
            Parse(key.Ref());
            // In `{A:}` this steps over the colon. The next token is then the closing bracket, the
            // field gets its default, and the loop reads the bracket once more to finish.
            Skip();
            const TypeInfo* valueType = NextOverridePolymorphicType();
            Token = NextToken();
            // An empty text without quotes is written as nothing, so this bracket is the object's own.
            Index -= Token == EToken::Close ? 1 : 0;
            if (isMap) {
                ParseEntry(target, std::move(key), valueType, comment);
            } else {
                ParseField(target, std::move(key), valueType, comment);
            }
        }
    }
}

void FJsonDeserializer::ParseEntry(AnyRef map, AnyValue key, const TypeInfo* valueType, const HeldComment& comment) {
    const TypeInfo& type = *map.Type;
    valueType = valueType != nullptr ? valueType : type.Element;
    CallHook(key, valueType, comment);
    // The hook may have put in a key of another type, and the map below takes a bare address,
    // which carries no type to check.
    if (key.Type() != type.Key) {
        ThrowInvalidCast(key.Type(), *type.Key);
    }
    // `GetOrAdd` returns a slot for old and new keys alike, so an unchanged count is what tells a
    // duplicate, before the first value is overwritten.
    const size_t formerCount = type.Map->Count(map.Address);
    const AnyRef value{type.Element, type.Map->GetOrAdd(map.Address, key.Ref().Address)};
    if (type.Map->Count(map.Address) == formerCount) {
        throw FormatError("repeated key: " + SystemMethodExtensions::ValueText(key.Ref()));
    }
    ParseAs(valueType, value);
    HandleComment(comment, key.Ref(), value);
}

// The field is looked up before the hook runs, so a key that the hook changes reaches the comment
// handler but picks no other field. The hook is offered the type named in the key, else the one
// marked in front of the value, else the field's own.
void FJsonDeserializer::ParseField(AnyRef object, AnyValue key, const TypeInfo* valueType, const HeldComment& comment) {
    const FieldKey fieldKey(key.Get<std::string>());
    const FieldOrPropertyInfo field = fieldKey.FindIn(*object.Type);
    if (field.IsField()) {
        valueType = fieldKey.Type != nullptr ? fieldKey.Type : valueType;
        valueType = valueType != nullptr ? valueType : &field.Type();
        CallHook(key, valueType, comment);
        ParseAs(valueType, field.Ref(object));
        HandleComment(comment, key.Ref(), field.View(object));
    } else if (mOptions.IsStrictMatchJsonField) {
        throw FormatError("not found field: " + fieldKey.Name + "\n" + object.Type->FullName());
    } else {
        // A dropped member is still parsed, to move `Index` behind it. The hook does not run for
        // it.
        AnyValue dropped;
        ParseUntyped(AnyRef::Of(dropped));
        HandleComment(comment, key.Ref(), dropped.Ref());
    }
}

void FJsonDeserializer::CallHook(AnyValue& key, const TypeInfo*& valueType, const HeldComment& comment) {
    if (mOptions.ObjectFieldValueHook) {
        mOptions.ObjectFieldValueHook(key, valueType, *this, comment.value_or(""));
    }
}

void FJsonDeserializer::HandleComment(const HeldComment& comment, AnyView key, AnyView value) const {
    if (comment && mOptions.CommentHandler) {
        mOptions.CommentHandler(*comment, key, Unwrap(value));
    }
}

} // namespace Quarn
