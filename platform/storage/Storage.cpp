#include "platform/storage/Storage.h"

#include <algorithm>

#include <fmt/format.h>

namespace Platform::Detail {

namespace {

constexpr std::string_view ASSET_PREFIX = "asset:";

/// The names in "... <E::First, E::Second, (E)2, ...>]" by value; empty for a value that has none.
std::vector<std::string_view> EnumNames(std::string_view description) {
    description.remove_prefix(description.find('<') + 1);
    description = description.substr(0, description.rfind('>'));
    std::vector<std::string_view> names;
    for (size_t start = 0; start < description.size();) {
        const size_t end = std::min(description.find(',', start), description.size());
        const std::string_view entry = description.substr(start, end - start);
        const std::string_view name = entry.substr(entry.find_last_of(":) ") + 1);
        const bool isNumber = name.empty() || name.front() == '\'' || (name.front() >= '0' && name.front() <= '9');
        names.push_back(isNumber ? std::string_view() : name);
        start = end + 1;
    }
    return names;
}

[[noreturn]] void FailUnknownName(const StoredValue& stored, std::span<const std::string_view> known) {
    stored.Fail(fmt::format("'{}' is none of: {}", stored.Text(), fmt::join(known, ", ")));
}

Color ReadChannels(const StoredValue& stored) {
    std::array<float, 4> channels{0, 0, 0, 1};
    ReadNumbers(stored, std::span(channels).first(stored.Items().size() == 3 ? 3 : 4));
    return {channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

int ReadEnum(const StoredValue& stored, std::string_view description) {
    std::vector<std::string_view> names = EnumNames(description);
    const auto place = std::ranges::find(names, stored.Text());
    if (place == names.end() || place->empty()) {
        std::erase(names, std::string_view());
        FailUnknownName(stored, names);
    }
    return static_cast<int>(place - names.begin());
}

int64_t ReadNamedEnum(const StoredValue& stored, const Quarn::EnumTable& names) {
    const std::optional<int64_t> value = names.Parse(stored.Text());
    if (!value) {
        std::vector<std::string_view> known(names.Members.size());
        std::ranges::transform(names.Members, known.begin(), &Quarn::EnumMember::Name);
        FailUnknownName(stored, known);
    }
    return *value;
}

void ReadNumbers(const StoredValue& stored, std::span<float> numbers) {
    if (stored.IsText()) {
        std::ranges::fill(numbers, stored.Number());
    } else {
        std::ranges::transform(ReadItems(stored, numbers.size()), numbers.begin(), &StoredValue::Number);
    }
}

std::span<const StoredValue> ReadItems(const StoredValue& stored, size_t count) {
    if (stored.Items().size() != count) {
        stored.Fail(fmt::format("expected a list of {} values", count));
    }
    return stored.Items();
}

Color ReadColor(const StoredValue& stored) {
    if (stored.IsList()) {
        return ReadChannels(stored);
    }
    const std::string& text = stored.Text();
    const size_t blank = text.find(' ');
    std::optional<Color> color = Color::Parse(std::string_view(text).substr(0, blank));
    if (!color || (blank != std::string::npos && !text.ends_with('%'))) {
        stored.Fail("expected a colour such as \"#ffcc00\" or \"#ffcc00 50%\", not '" + text + "'");
    }
    if (blank != std::string::npos) {
        color->A *= StoredValue(text.substr(blank + 1, text.size() - blank - 2), stored.Place()).Number() / 100;
    }
    return *color;
}

ObjectRef ReadObjectRef(const StoredValue& stored, LoadContext& context) {
    if (stored.IsNothing()) {
        return {};
    }
    if (stored.Text().starts_with(ASSET_PREFIX)) {
        return context.GetAsset<Asset>(StoredValue(stored.Text().substr(ASSET_PREFIX.size()), stored.Place()));
    }
    const auto acceptAny = [](const Object&) { return true; };
    return &context.GetObject(stored, acceptAny, typeid(Object));
}

StoredValue ToFieldMap(const StoredValue& stored, std::span<const std::string_view> names, std::string_view mainField) {
    StoredValue fields(StoredValue::EKind::Map, stored.Place());
    if (!mainField.empty() && (stored.IsText() || stored.IsList())) {
        fields.Set(mainField, stored);
        return fields;
    }
    for (const auto& [key, value] : stored.Members()) {
        fields.Set(key == StoredValue::MAIN_KEY ? mainField : key, value);
    }
    fields.CheckKeys(names);
    return fields;
}

} // namespace Platform::Detail
