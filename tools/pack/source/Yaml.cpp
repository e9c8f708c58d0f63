/*
 * Parses a text with yaml-cpp and converts its nodes recursively into StoredValues whose lines
 * count from 1.
 */
#include "tools/pack/source/Yaml.h"

#include <yaml-cpp/yaml.h>

namespace Game {

namespace {

using Platform::SourcePlace;
using Platform::StoredValue;

/// An alias can make a node its own descendant.
constexpr int MAX_DEPTH = 100;

// The marks of yaml-cpp count lines from 0. A null node takes the line of what surrounds it.
SourcePlace PlaceOf(const YAML::Node& node, const SourcePlace& outer) {
    return {outer.File, node.IsNull() ? outer.Line : node.Mark().line + 1};
}

StoredValue Convert(const YAML::Node& node, const SourcePlace& place, int depth) {
    if (depth > MAX_DEPTH) {
        place.Fail("nested too deeply");
    }
    if (node.IsScalar()) {
        return StoredValue(node.Scalar(), place);
    }
    if (node.IsSequence()) {
        StoredValue list(StoredValue::EKind::List, place);
        for (const YAML::Node& item : node) {
            list.Append(Convert(item, PlaceOf(item, place), depth + 1));
        }
        return list;
    }
    // A null node becomes Nothing, and the loop below finds no members in it.
    StoredValue map(node.IsMap() ? StoredValue::EKind::Map : StoredValue::EKind::Nothing, place);
    for (const auto& member : node) {
        // A member's value gets the line of its key, even when it begins further down; a list item
        // has its own line.
        const SourcePlace keyPlace = PlaceOf(member.first, place);
        // Scalar() is empty for a key that is a list or map, so such keys fail like an empty text.
        const std::string& key = member.first.Scalar();
        if (key.empty() || map.Find(key) != nullptr) {
            keyPlace.Fail(key.empty() ? "a key must be a text" : "'" + key + "' is given twice");
        }
        map.Set(key, Convert(member.second, keyPlace, depth + 1));
    }
    return map;
}

} // namespace

StoredValue ParseYaml(const std::string& text, const std::string& file) {
    const SourcePlace start{std::make_shared<const std::string>(file), 1};
    try {
        return Convert(YAML::Load(text), start, 0);
    } catch (const YAML::Exception& error) {
        SourcePlace{start.File, error.mark.line + 1}.Fail(error.msg);
    }
}

} // namespace Game
