#pragma once

#include <initializer_list>
#include <string>

#include "platform/storage/Storage.h"

namespace Game {

using Platform::Mat4;
using Platform::StoredValue;
using Platform::Vec2;
using Platform::Vec3;
using Platform::Vec4;

/// The value under a key of a map, or the fallback when the key is missing or holds nothing.
template <class T>
T ReadOr(const StoredValue& map, std::string_view key, T fallback) {
    const StoredValue* value = map.Find(key);
    return value != nullptr && !value->IsNothing() ? Platform::Read<T>(*value) : fallback;
}

/// A count within bounds that keep a slip of the pen from hanging the build.
int ReadCount(const StoredValue& map, std::string_view key, int fallback, int least, int most);
float ReadPositive(const StoredValue& map, std::string_view key, float fallback);

void CheckKeys(const StoredValue& map, std::initializer_list<std::string_view> known);

/// For trees that an importer makes up. Mistakes in them are reported at `origin`.
StoredValue MakeMap(const StoredValue& origin, std::initializer_list<StoredValue::Member> members);
StoredValue MakeList(std::initializer_list<float> numbers);

/// The map under a key, which is made when missing, so that an importer can add to what the source says.
StoredValue& MapAt(StoredValue& map, std::string_view key);
/// Adds a node to the `children` of another.
void AddChild(StoredValue& node, StoredValue child);

} // namespace Game
