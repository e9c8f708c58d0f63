#pragma once

#include "tools/pack/sound/Signal.h"
#include "tools/pack/sound/SoundDescription.h"

namespace Game::Sound {

/// One note on a track's instrument, held for `seconds` and then released. It begins and ends in silence.
Signal PlayNote(const Track& track, float frequency, float seconds);

} // namespace Game::Sound
