#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Game::Noise {

/// A number in 0..1 that looks random but depends only on its arguments, so that a source always packs alike.
float Value(uint32_t index, uint32_t seed);
/// The same for a place. Places a rounding error apart agree, which keeps the faces of a roughened shape joined.
float At(const glm::vec3& place, uint32_t seed);
/// A new seed for a place.
uint32_t SeedAt(const glm::vec3& place, uint32_t seed);
/// A vector within -1..1 on every axis.
glm::vec3 OffsetAt(const glm::vec3& place, uint32_t seed);
/// Rolling values in 0..1, with features about one unit across.
float Smooth(glm::vec2 place, uint32_t seed);

} // namespace Game::Noise
