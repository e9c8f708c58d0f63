#pragma once

#include <cstdint>

#include "base/collections/SlimList.h"

namespace Quarn {

/// The nodes of a path search over a `HexMap`, and the reading back of a path from them.
struct HexMapSlimNavigator {
    struct OpenData {
        /// Null at the start of the path.
        const OpenData* ParentPtr = nullptr;
        int32_t PosIndex = 0;
        /// The estimated cost of the whole path, and the cost so far.
        uint16_t F = 0;
        uint16_t G = 0;
    };

    /// Appends the tile indexes from `open` back to the start.
    static void FillResult(SlimList<int32_t>& results, const OpenData& open) {
        for (const OpenData* node = &open; node != nullptr; node = node->ParentPtr) {
            results.Add(node->PosIndex);
        }
    }
};

} // namespace Quarn
