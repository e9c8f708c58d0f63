#pragma once

#include <cstdint>

namespace Game {

/// How full a bar is: empty when there is no whole.
inline float ShareOf(int32_t part, int32_t whole) {
    return whole > 0 ? static_cast<float>(part) / static_cast<float>(whole) : 0;
}

} // namespace Game
