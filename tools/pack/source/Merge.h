#pragma once

#include "platform/storage/StoredValue.h"

namespace Game {

/// Lays one map of a source over another. Maps merge key by key and lists replace, except `children`: there a child
/// merges into the one that has its name, and any other is appended.
void MergeOver(Platform::StoredValue& base, const Platform::StoredValue& over);

/// A node's `name`, or else its first `id`; empty when it has neither.
std::string NodeName(const Platform::StoredValue& node);

} // namespace Game
