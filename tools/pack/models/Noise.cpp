/*
 * Makes repeatable noise by hashing, without stored state: coordinates are snapped to a fine grid,
 * mixed with the seed and scaled to a number below 1. The vector and smooth forms combine several
 * such lookups.
 */
#include "tools/pack/models/Noise.h"

#include <cmath>

#include <glm/common.hpp>

namespace Game::Noise {
namespace {

/// Odd on purpose: round coordinates, as people write them, must not fall on the border between two cells.
constexpr float CELLS_PER_UNIT = 257.31F;

uint32_t Mix(uint32_t value, uint32_t seed) {
    value = (value ^ seed * 0x9E3779B9u) * 0x85EBCA6Bu;
    value = (value ^ value >> 15) * 0xC2B2AE35u;
    return value ^ value >> 16;
}

uint32_t Cell(float coordinate) {
    // Rounds to a signed integer first, because casting a negative float straight to unsigned is
    // undefined.
    return static_cast<uint32_t>(std::llround(coordinate * CELLS_PER_UNIT));
}

} // namespace

float Value(uint32_t index, uint32_t seed) {
    constexpr uint32_t STEPS = 1 << 24;
    // Floats hold integers up to 2^24 exactly, so the quotient cannot round up to 1.
    return static_cast<float>(Mix(Mix(index, seed), 1) % STEPS) / STEPS;
}

uint32_t SeedAt(const glm::vec3& place, uint32_t seed) {
    return Mix(Cell(place.x), Mix(Cell(place.y), Mix(Cell(place.z), seed + 1)));
}

float At(const glm::vec3& place, uint32_t seed) {
    return Value(SeedAt(place, seed), seed);
}

glm::vec3 OffsetAt(const glm::vec3& place, uint32_t seed) {
    // Seeds 0 and 1 use 0, 1, 2 and 3, 4, 5, so axes and neighbouring seeds stay independent.
    return glm::vec3(At(place, 3 * seed), At(place, 3 * seed + 1), At(place, 3 * seed + 2)) * 2.0F - 1.0F;
}

float Smooth(glm::vec2 place, uint32_t seed) {
    const glm::vec2 cell = glm::floor(place);
    const glm::vec2 weight = glm::smoothstep(glm::vec2(0), glm::vec2(1), place - cell);
    const auto row = [&](float y) {
        return glm::mix(At({cell.x, y, 0}, seed), At({cell.x + 1, y, 0}, seed), weight.x);
    };
    return glm::mix(row(cell.y), row(cell.y + 1), weight.y);
}

} // namespace Game::Noise
