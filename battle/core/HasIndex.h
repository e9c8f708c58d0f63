#pragma once

#include <cstddef>
#include <cstdint>

namespace Battle {

/// Whether an index that came from outside, as those of commands do, lies within the list.
template <class List>
bool HasIndex(const List& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size();
}

} // namespace Battle
