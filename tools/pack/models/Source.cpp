/*
 * Reads checked numbers from stored values, and builds or extends such values for importers.
 */
#include "tools/pack/models/Source.h"

#include <fmt/core.h>

namespace Game {

// The bounds apply to a stated value; the fallback is returned as it is.
int ReadCount(const StoredValue& map, std::string_view key, int fallback, int least, int most) {
    const StoredValue* value = map.Find(key);
    return value != nullptr && !value->IsNothing() ? static_cast<int>(value->Integer(least, most)) : fallback;
}

float ReadPositive(const StoredValue& map, std::string_view key, float fallback) {
    const float number = ReadOr(map, key, fallback);
    // The fallback passes through this check as well, so it has to be more than 0 itself.
    if (number <= 0) {
        map.Fail(fmt::format("'{}' must be more than 0", key));
    }
    return number;
}

void CheckKeys(const StoredValue& map, std::initializer_list<std::string_view> known) {
    map.CheckKeys(known);
}

StoredValue MakeMap(const StoredValue& origin, std::initializer_list<StoredValue::Member> members) {
    StoredValue map(StoredValue::EKind::Map, origin.Place());
    for (const auto& [key, value] : members) {
        map.Set(key, value);
    }
    return map;
}

StoredValue MakeList(std::initializer_list<float> numbers) {
    StoredValue list(StoredValue::EKind::List);
    for (const float number : numbers) {
        // Numbers are stored as text, like scalars from a source, and are parsed when read.
        list.Append(StoredValue(fmt::format("{}", number)));
    }
    return list;
}

StoredValue& MapAt(StoredValue& map, std::string_view key) {
    StoredValue* value = map.Find(key);
    // A key that holds nothing gets a new empty map too, placed where the outer map is.
    return value != nullptr && !value->IsNothing() ? *value : map.Set(key, MakeMap(map, {}));
}

void AddChild(StoredValue& node, StoredValue child) {
    StoredValue children(StoredValue::EKind::List, node.Place());
    // The old children are taken out and moved into a fresh list, so a missing list needs no case
    // of its own and the new child comes last.
    StoredValue earlier = node.Take("children").value_or(StoredValue());
    for (StoredValue& sibling : earlier.Items()) {
        children.Append(std::move(sibling));
    }
    children.Append(std::move(child));
    node.Set("children", std::move(children));
}

} // namespace Game
