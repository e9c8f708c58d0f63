#include "platform/storage/StoredValue.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "base/Errors.h"
#include "serialization/ByteStream.h"

namespace Platform {

namespace {

/// Keeps damaged bytes from overflowing the stack.
constexpr int MAX_DEPTH = 100;

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

} // namespace

void SourcePlace::Fail(const std::string& message) const {
    throw Quarn::FormatError(File ? fmt::format("{}:{}: {}", *File, Line, message) : message);
}

StoredValue::StoredValue() = default;

StoredValue::StoredValue(std::string text, SourcePlace place)
    : mKind(EKind::Text), mText(std::move(text)), mPlace(std::move(place)) {}

StoredValue::StoredValue(EKind kind, SourcePlace place) : mKind(kind), mPlace(std::move(place)) {}

const std::string& StoredValue::Text() const {
    if (!IsText()) {
        Fail(IsNothing() ? "a value is missing (quote one that starts with '#')" : "expected a single value");
    }
    return mText;
}

bool StoredValue::Bool() const {
    if (Text() != "true" && mText != "false") {
        Fail("expected true or false, not '" + mText + "'");
    }
    return mText == "true";
}

int64_t StoredValue::Integer(int64_t least, int64_t most) const {
    const auto number = ParseWhole<int64_t>(Text());
    if (!number || *number < least || *number > most) {
        Fail(fmt::format("expected a whole number from {} to {}, not '{}'", least, most, mText));
    }
    return *number;
}

float StoredValue::Number() const {
    const auto number = ParseWhole<float>(Text());
    if (!number || !std::isfinite(*number)) {
        Fail("expected a number, not '" + mText + "'");
    }
    return *number;
}

std::span<const StoredValue> StoredValue::Items() const {
    return IsList() || IsNothing() ? std::span(mItems) : std::span(this, 1);
}

std::span<StoredValue> StoredValue::Items() {
    return IsList() || IsNothing() ? std::span(mItems) : std::span(this, 1);
}

void StoredValue::Append(StoredValue item) {
    if (!IsList() && !IsNothing()) {
        Fail("expected a list");
    }
    mKind = EKind::List;
    mItems.push_back(std::move(item));
}

std::span<const StoredValue::Member> StoredValue::Members() const {
    if (!IsMap() && !IsNothing()) {
        Fail("expected a map of names and values");
    }
    return mMembers;
}

const StoredValue* StoredValue::Find(std::string_view key) const {
    const auto place = std::ranges::find(mMembers, key, &Member::Key);
    return place == mMembers.end() ? nullptr : &place->Value;
}

StoredValue* StoredValue::Find(std::string_view key) {
    return const_cast<StoredValue*>(std::as_const(*this).Find(key));
}

const StoredValue& StoredValue::Get(std::string_view key) const {
    const StoredValue* const value = Find(key);
    if (value == nullptr) {
        Fail(fmt::format("'{}' is missing", key));
    }
    return *value;
}

StoredValue& StoredValue::Set(std::string_view key, StoredValue value) {
    if (!IsMap() && !IsNothing()) {
        Fail("expected a map of names and values");
    }
    mKind = EKind::Map;
    if (StoredValue* const present = Find(key)) {
        return *present = std::move(value);
    }
    mMembers.push_back({std::string(key), std::move(value)});
    return mMembers.back().Value;
}

std::optional<StoredValue> StoredValue::Take(std::string_view key) {
    const auto place = std::ranges::find(mMembers, key, &Member::Key);
    if (place == mMembers.end()) {
        return std::nullopt;
    }
    StoredValue taken = std::move(place->Value);
    mMembers.erase(place);
    return taken;
}

void StoredValue::CheckKeys(std::span<const std::string_view> known) const {
    for (const auto& [key, value] : Members()) {
        if (std::ranges::find(known, key) == known.end()) {
            value.Fail(fmt::format("unknown field '{}'; known are: {}", key, fmt::join(known, ", ")));
        }
    }
}

void StoredValue::WriteTo(Quarn::ByteStream& stream) const {
    stream.Push(static_cast<uint8_t>(mKind));
    if (IsText()) {
        stream.PushString(mText);
    } else if (IsList()) {
        stream.PushLength(mItems.size());
        for (const StoredValue& item : mItems) {
            item.WriteTo(stream);
        }
    } else if (IsMap()) {
        stream.PushLength(mMembers.size());
        for (const auto& [key, value] : mMembers) {
            stream.PushString(key);
            value.WriteTo(stream);
        }
    }
}

StoredValue StoredValue::ReadFrom(Quarn::ByteStream& stream) {
    return ReadNested(stream, 0);
}

StoredValue StoredValue::ReadNested(Quarn::ByteStream& stream, int depth) {
    StoredValue value(static_cast<EKind>(stream.Read<uint8_t>()));
    if (value.mKind > EKind::Map || depth > MAX_DEPTH) {
        throw Quarn::FormatError("damaged stored value");
    }
    if (value.IsText()) {
        value.mText = stream.ReadString();
    } else if (value.IsList()) {
        for (int32_t count = stream.ReadLength(); count > 0; --count) {
            value.mItems.push_back(ReadNested(stream, depth + 1));
        }
    } else if (value.IsMap()) {
        for (int32_t count = stream.ReadLength(); count > 0; --count) {
            std::string key = stream.ReadString();
            value.mMembers.push_back({std::move(key), ReadNested(stream, depth + 1)});
        }
    }
    return value;
}

} // namespace Platform
