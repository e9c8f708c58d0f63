#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

namespace Platform {

class Texture;

/// The white pictures that particles tint. Those with a direction point up.
enum class EParticleShape : uint8_t {
    Glow,
    Disc,
    Ring,
    Wave,
    Sparkle,
    Star,
    Smoke,
    Flame,
    Shard,
    Square,
    Plus,
    Slash,
    Arrow,
    Snowflake,
    Bolt,
    Hexagon,
};

/// Every particle shape in one computed texture, so that all particles of a frame are one draw.
class ParticleSheet {
public:
    static const Texture& Get();
    /// The texture coordinate of a point of the shape, whose square runs from (-1, -1) to (1, 1), y up.
    static glm::vec2 Uv(EParticleShape shape, glm::vec2 point);
};

} // namespace Platform
