#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Quarn {
class ByteStream;
}

namespace Platform {

/// Where a value was written. Only the packer knows; values from a bundle have no place.
struct SourcePlace {
    std::shared_ptr<const std::string> File;
    int Line = 0;

    /// Throws a `FormatError` that reads "file:line: message".
    [[noreturn]] void Fail(const std::string& message) const;
};

/// Data without a type yet, as sources and bundles hold it: nothing, a text, a list, or a map that keeps its order.
/// Numbers are texts. Asking a value for what it is not throws a `FormatError` that names its place.
class StoredValue {
public:
    struct Member;

    enum class EKind : uint8_t { Nothing, Text, List, Map };

    /// The key under which a map holds what was written as a bare value for a type's `MAIN_FIELD`.
    static constexpr std::string_view MAIN_KEY = "";

    StoredValue();
    explicit StoredValue(std::string text, SourcePlace place = {});
    explicit StoredValue(EKind kind, SourcePlace place = {});

    EKind Kind() const { return mKind; }
    bool IsNothing() const { return mKind == EKind::Nothing; }
    bool IsText() const { return mKind == EKind::Text; }
    bool IsList() const { return mKind == EKind::List; }
    bool IsMap() const { return mKind == EKind::Map; }

    const SourcePlace& Place() const { return mPlace; }
    [[noreturn]] void Fail(const std::string& message) const { mPlace.Fail(message); }

    const std::string& Text() const;
    bool Bool() const;
    int64_t Integer(int64_t least, int64_t most) const;
    /// Always finite.
    float Number() const;

    /// Nothing counts as an empty list, and a text or a map as a list of itself.
    std::span<const StoredValue> Items() const;
    std::span<StoredValue> Items();
    void Append(StoredValue item);

    /// Nothing counts as an empty map.
    std::span<const Member> Members() const;
    /// Null when this is no map or lacks the key.
    const StoredValue* Find(std::string_view key) const;
    StoredValue* Find(std::string_view key);
    const StoredValue& Get(std::string_view key) const;
    /// Replaces the key's value where it stands, or adds it at the end.
    StoredValue& Set(std::string_view key, StoredValue value);
    std::optional<StoredValue> Take(std::string_view key);
    /// Fails at the first key that is not among `known`.
    void CheckKeys(std::span<const std::string_view> known) const;

    void WriteTo(Quarn::ByteStream& stream) const;
    static StoredValue ReadFrom(Quarn::ByteStream& stream);

private:
    static StoredValue ReadNested(Quarn::ByteStream& stream, int depth);

    EKind mKind = EKind::Nothing;
    std::string mText;
    std::vector<StoredValue> mItems;
    std::vector<Member> mMembers;
    SourcePlace mPlace;
};

struct StoredValue::Member {
    std::string Key;
    StoredValue Value;
};

} // namespace Platform
