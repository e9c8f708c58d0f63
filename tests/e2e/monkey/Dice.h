#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace Testing {

/// Random choices that a seed repeats with every standard library.
class Dice {
public:
    explicit Dice(uint32_t seed) : mEngine(seed) {}

    /// From 0 up to, but without, `limit`.
    int Below(size_t limit) { return static_cast<int>(mEngine() % limit); }
    bool OneIn(int chances) { return Below(chances) == 0; }
    /// From 0 to 1.
    float Share() { return static_cast<float>(mEngine()) / static_cast<float>(std::mt19937::max()); }

    const auto& Pick(const auto& choices) { return choices[Below(std::size(choices))]; }

private:
    std::mt19937 mEngine;
};

} // namespace Testing
