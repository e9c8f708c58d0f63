#pragma once

#include <cstdint>
#include <vector>

#include "platform/storage/StoredValue.h"

namespace Game::Sound {

/// The samples of an `AudioClip` for the source of a sound, the same on every run. They reach the source's `Peak` and
/// never more. A sound ends in silence; in a loop, what rings on past the end is heard at the start, so it has no seam.
std::vector<int16_t> Synthesize(const Platform::StoredValue& source);

} // namespace Game::Sound
