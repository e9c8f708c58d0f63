#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/reflection/AnyValue.h"

namespace Quarn {

/// The lenient reader behind `FJson::Deserialize`: words need no quotes, separators are interchangeable, comments are
/// allowed, and "${name}" names the type of a value. Bad text throws; nesting is limited.
///
/// A type with a text form of its own is handed the reader, takes its words and leaves `Index` behind them:
///
///     void SidCount::Deserialize(FJsonDeserializer& reader) {
///         Sid = SystemMethodExtensions::ToUInt(reader.NextWord());
///         if (reader.TrySkip(':')) {
///             Count = SystemMethodExtensions::ToInt(reader.NextWord());
///         }
///     }
class FJsonDeserializer {
public:
    static constexpr std::string_view BREAK_CHARS = "{}[],，:";

    enum class EToken { ArrOpen, ObjOpen, Close, Value, Skip, Comment };

    /// Runs before a member's value is read. It may change the key, the value's type and the reader's public state.
    using ObjectFieldHookDelegate = std::function<void(AnyValue& key, const TypeInfo*& valueType,
                                                       FJsonDeserializer& reader, std::string_view comment)>;

    struct OptionFields {
        /// Gets each comment with the key or index and the value behind it; neither, in front of the whole text.
        std::function<void(std::string_view comment, AnyView key, AnyView value)> CommentHandler;
        ObjectFieldHookDelegate ObjectFieldValueHook;
        /// A member that the type lacks is an error, instead of being dropped.
        bool IsStrictMatchJsonField = false;
    };

    /// The whole text.
    std::string_view Json;
    /// The position in bytes. It may lie past the end.
    size_t Index = 0;
    /// The token in front of the value that is being read.
    EToken Token = EToken::Value;

    /// The text and the options must outlive the reader.
    FJsonDeserializer(std::string_view json, const OptionFields& options) : Json(json), mOptions(options) {}

    bool IsAtEnd() const { return Index >= Json.size(); }
    /// The byte at the position, or 0 at the end.
    char Peek() const { return IsAtEnd() ? '\0' : Json[Index]; }
    /// Steps over one character, if there is one.
    void Skip();
    /// Steps over this character if it is next.
    bool TrySkip(char expected);
    /// Takes everything that is left.
    std::string_view ReadToEnd();
    /// Takes everything in front of the first break character, quotes and blanks included.
    std::string_view ReadUntil(std::string_view breaks);

    /// Takes a word, up to a blank or break character outside quotes, which stays unread. Quotes are dropped, and a
    /// backslash takes the next character as it is. With `isEnum`, "|" becomes ",".
    std::string NextWord(std::string_view breaks = BREAK_CHARS, bool isEnum = false);

    /// Replaces the target by the value of the whole text.
    void Deserialize(AnyRef target);
    void DeserializeToTarget(AnyRef target);

private:
    using HeldComment = std::optional<std::string_view>;

    std::string_view CharacterAt(size_t index) const;
    EToken NextToken();
    std::string_view NextComment();
    const TypeInfo* NextOverridePolymorphicType();

    void Parse(AnyRef target);
    void ParseAs(const TypeInfo* type, AnyRef target);
    void ParseNullable(AnyRef target);
    void ParseUntyped(AnyRef target);
    void ParseValue(AnyRef target);
    void ParseArray(AnyRef target);
    void ParseObject(AnyRef target);
    void ParseEntry(AnyRef map, AnyValue key, const TypeInfo* valueType, const HeldComment& comment);
    void ParseField(AnyRef object, AnyValue key, const TypeInfo* valueType, const HeldComment& comment);
    void CallHook(AnyValue& key, const TypeInfo*& valueType, const HeldComment& comment);
    void HandleComment(const HeldComment& comment, AnyView key, AnyView value) const;

    const OptionFields& mOptions;
};

} // namespace Quarn
