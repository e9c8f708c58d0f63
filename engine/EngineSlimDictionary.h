#pragma once

#include <utility>
#include <vector>

#include "base/collections/SlimDictionary.h"

namespace Quarn {

/// A `SlimDictionary` that can be stored with a scene object. A restored one has every entry in the same slot and
/// reuses free slots in the same order. Its chains are rebuilt, so stored data does not depend on any hash function.
template <class TKey, class TValue, class TComparer = DefaultEquality>
class EngineSlimDictionary : public SlimDictionary<TKey, TValue, TComparer> {
    using Base = SlimDictionary<TKey, TValue, TComparer>;

public:
    /// What is stored. For a table that an author has written, it is just the pairs.
    struct State {
        /// The used slots; a free one holds default values.
        std::vector<KeyValuePair<TKey, TValue>> Entries;
        /// In the order of their reuse.
        std::vector<int> FreeSlots;
    };

    using Base::Base;

    EngineSlimDictionary() = default;
    EngineSlimDictionary(const EngineSlimDictionary& source, TComparer comparer) : Base(source, std::move(comparer)) {}

    /// A capacity comes with a comparer. `TrySetCapacity` is left out, since it would renumber the slots.
    explicit EngineSlimDictionary(int capacity) = delete;
    bool TrySetCapacity(int capacity) = delete;

    State Store() const {
        State state{{}, this->FreeSlots()};
        for (int slot = 0; slot < this->UsedSlots(); ++slot) {
            state.Entries.push_back(this->AtSlot(slot));
        }
        return state;
    }

    /// Throws a `FormatError` for a key that is stored twice and for a free slot that cannot be one.
    static EngineSlimDictionary Restore(State state) {
        EngineSlimDictionary dictionary;
        dictionary.Rebuild(std::move(state.Entries), state.FreeSlots);
        return dictionary;
    }
};

} // namespace Quarn
