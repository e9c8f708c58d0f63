/*
 * Merges the members of one map into another, in place. MergeOver starts at the outermost level,
 * MergeMembers goes down through nested maps, and MergeChildren pairs nodes by NodeName and starts
 * MergeOver afresh for each pair.
 */
#include "tools/pack/source/Merge.h"

#include <algorithm>
#include <cctype>

namespace Game {

namespace {

using Platform::StoredValue;

// Gives a component's short form the shape of its long one, so that the two can merge: a bare
// value becomes a map that has it under MAIN_KEY.
StoredValue AsMainField(const StoredValue& value) {
    if (value.IsMap() || value.IsNothing()) {
        return value;
    }
    StoredValue fields(StoredValue::EKind::Map, value.Place());
    fields.Set(StoredValue::MAIN_KEY, value);
    return fields;
}

void MergeChildren(StoredValue& base, const StoredValue& over) {
    // Children appended below are no candidates, so two new ones with the same name both stay. The
    // span is taken anew each time because Append may move the items.
    const size_t inherited = base.Items().size();
    for (const StoredValue& child : over.Items()) {
        const std::span<StoredValue> candidates = base.Items().first(inherited);
        const std::string name = NodeName(child);
        const auto twin = std::ranges::find(candidates, name, &NodeName);
        if (!name.empty() && twin != candidates.end()) {
            MergeOver(*twin, child);
        } else {
            base.Append(child);
        }
    }
}

void MergeMembers(StoredValue& base, const StoredValue& over, bool isOutermost) {
    for (const auto& [key, value] : over.Members()) {
        StoredValue* const present = base.Find(key);
        // Deeper down, a capitalized key is nothing special: there a bare value and a map replace
        // each other.
        const bool isComponent = isOutermost && std::isupper(static_cast<unsigned char>(key[0])) != 0;
        if (present != nullptr && key == "children") {
            MergeChildren(*present, value);
        } else if (present != nullptr && present->IsMap() && value.IsMap()) {
            MergeMembers(*present, value, false);
        } else if (present != nullptr && isComponent && (present->IsMap() || value.IsMap())) {
            *present = AsMainField(*present);
            MergeMembers(*present, AsMainField(value), false);
        } else {
            base.Set(key, value);
        }
    }
}

} // namespace

void MergeOver(StoredValue& base, const StoredValue& over) {
    MergeMembers(base, over, true);
}

std::string NodeName(const StoredValue& node) {
    for (const std::string_view key : {"name", "id"}) {
        if (const StoredValue* names = node.Find(key); names != nullptr && !names->Items().empty()) {
            return names->Items().front().Text();
        }
    }
    return "";
}

} // namespace Game
