#pragma once

#include <vector>

#include "tools/pack/sound/SoundDescription.h"

namespace Game::Sound {

struct Note {
    /// In beats.
    double Start = 0;
    double Length = 0;
    float Frequency = 0;
    float Strength = 1;
};

/// The notes that a track plays. A mistake in a line, or a bar of another length than `barLength`, fails at that line.
std::vector<Note> ReadScore(const Track& track, float barLength);

} // namespace Game::Sound
