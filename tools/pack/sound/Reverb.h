#pragma once

#include "tools/pack/sound/Signal.h"

namespace Game::Sound {

/// What a room adds to a sound, without the sound itself. It is longer than the sound by the room's decay.
Signal Reverberate(const Signal& sound, float decaySeconds);

} // namespace Game::Sound
