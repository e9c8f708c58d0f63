/*
 * Paints all particle shapes into one sheet of 4 by 4 cells on the CPU and hands it out as a
 * texture. Each shape is a formula in Coverage over a square from -1 to 1 with y up, mostly a
 * signed distance turned into soft coverage by Inside, Halo or Line. PaintSheet evaluates it once
 * per pixel, on the first call of Get. Uv finds a cell by the same numbering, so the two mappings
 * must change together.
 */
#include "platform/render/effects/ParticleSheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/graphics/Texture.h"
#include "platform/render/Geometry.h"

namespace Platform {
namespace {

constexpr int COLUMNS = 4;
// In pixels, so the whole sheet is 384 on a side.
constexpr int CELL_SIDE = 96;
constexpr float PI = std::numbers::pi_v<float>;
/// Shapes end here, short of their cell's edge, so that filtering never reaches a neighbour.
constexpr float RIM = 0.92F;

/// 1 inside an outline and 0 outside, from the signed distance to it.
float Inside(float distance, float softness = 0.04F) {
    // The outline itself gets 0.5, and the edge is twice `softness` wide.
    return 1 - glm::smoothstep(-softness, softness, distance);
}

// Falls off with the square: 1 at distance 0, a quarter at half of `reach`, 0 from `reach` on.
float Halo(float distance, float reach) {
    const float nearness = std::max(1 - distance / reach, 0.0F);
    return nearness * nearness;
}

// Projects the point onto the segment and clamps to its ends, which rounds the caps. The ends must
// differ, since the squared length is a divisor.
float ToSegment(glm::vec2 point, glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    return glm::distance(point,
                         from + along * std::clamp(glm::dot(point - from, along) / glm::dot(along, along), 0.0F, 1.0F));
}

/// Maps the plane onto the right half of the upward one of `count` equal wedges.
glm::vec2 Fold(glm::vec2 point, int count) {
    const float wedge = 2 * PI / static_cast<float>(count);
    // Angles count clockwise from up. With 6 wedges of 60 degrees, a point at 50 has remainder -10
    // and folds to 10, so a shape drawn once near the y axis repeats and mirrors in each wedge.
    const float angle = std::abs(std::remainder(std::atan2(point.x, point.y), wedge));
    return glm::vec2(std::sin(angle), std::cos(angle)) * glm::length(point);
}

float Line(float distance, float width) {
    // A solid core with a dim halo round it, which ends at three times `width`.
    return std::max(Inside(distance - width), 0.5F * Halo(distance, width * 3));
}

float Smoke(glm::vec2 point) {
    const float angle = std::atan2(point.x, point.y);
    // Whole multiples of the angle make the outline meet itself where atan2 jumps from pi to -pi.
    const float outline = 0.6F + 0.06F * std::sin(5 * angle) + 0.05F * std::sin(3 * angle + 1);
    return Inside(glm::length(point) - outline, 0.22F);
}

float Flame(glm::vec2 point) {
    // 0 at the foot and 1 at y 0.85. The half width shrinks from 0.44 with it, to about 0.28
    // halfway up.
    const float tongue = std::clamp((point.y + 0.35F) / 1.2F, 0.0F, 1.0F);
    return Inside(ToSegment(point, {0, -0.35F}, {0, 0.75F}) - 0.44F * (1 - tongue * std::sqrt(tongue)), 0.13F);
}

float Snowflake(glm::vec2 point) {
    const glm::vec2 arm = Fold(point, 6);
    return Line(std::min(ToSegment(arm, {0, 0}, {0, 0.78F}), ToSegment(arm, {0, 0.42F}, {0.22F, 0.62F})), 0.055F);
}

float Bolt(glm::vec2 point) {
    return Line(
        std::min({ToSegment(point, {0.2F, 0.78F}, {-0.2F, 0.1F}), ToSegment(point, {-0.2F, 0.1F}, {0.2F, -0.1F}),
                  ToSegment(point, {0.2F, -0.1F}, {-0.2F, -0.78F})}),
        0.06F);
}

float Coverage(EParticleShape shape, glm::vec2 point) {
    const float radius = glm::length(point);
    const glm::vec2 corner = glm::abs(point);
    switch (shape) {
        case EParticleShape::Glow: return std::min(1.3F * Halo(radius, RIM), 1.0F);
        case EParticleShape::Disc: return Inside(radius - 0.85F);
        case EParticleShape::Ring: return Line(std::abs(radius - 0.8F), 0.04F);
        // Brightest at the rim, then fading inward to nothing at radius 0.27.
        case EParticleShape::Wave: return Inside(radius - 0.87F) * Halo(0.87F - std::min(radius, 0.87F), 0.6F);
        case EParticleShape::Sparkle:
            return std::max(Inside(std::sqrt(corner.x) + std::sqrt(corner.y) - 0.9F, 0.12F), Halo(radius, 0.6F));
        // One straight edge, folded into ten: the tips lie at 0.35 / 0.41, about 0.85, and the
        // notches at about 0.4.
        case EParticleShape::Star: return Inside(glm::dot(Fold(point, 5), glm::vec2(0.91F, 0.41F)) - 0.35F);
        case EParticleShape::Smoke: return Smoke(point);
        case EParticleShape::Flame: return Flame(point);
        case EParticleShape::Shard: return Inside(corner.x + 0.45F * corner.y - 0.38F);
        case EParticleShape::Square: return Inside(std::max(corner.x, corner.y) - 0.7F);
        case EParticleShape::Plus:
            return Inside(
                std::min(std::max(corner.x - 0.75F, corner.y - 0.22F), std::max(corner.x - 0.22F, corner.y - 0.75F)));
        case EParticleShape::Slash:
            // A disc less a larger one set lower, which leaves a crescent at the top.
            return Inside(radius - 0.86F) * (1 - Inside(glm::distance(point, {0, -0.3F}) - 0.92F, 0.14F));
        case EParticleShape::Arrow: return Line(ToSegment({corner.x, point.y}, {0, 0.35F}, {0.5F, -0.25F}), 0.13F);
        case EParticleShape::Snowflake: return Snowflake(point);
        case EParticleShape::Bolt: return Bolt(point);
        case EParticleShape::Hexagon: {
            // Swapping x and y turns the figure so that flat sides face left and right and a
            // corner points up.
            const float outline = Fold({point.y, point.x}, 6).y - 0.7F;
            return std::max(Line(std::abs(outline), 0.04F), 0.22F * Inside(outline));
        }
    }
    return 0;
}

Bitmap PaintSheet() {
    Bitmap sheet(COLUMNS * CELL_SIDE, COLUMNS * CELL_SIDE);
    for (int y = 0; y < sheet.Height(); ++y) {
        for (int x = 0; x < sheet.Width(); ++x) {
            // Cells count along rows in the order of the enum: pixel (100, 200) is in column 1 of
            // row 2, so 9, Square.
            const auto shape = static_cast<EParticleShape>(y / CELL_SIDE * COLUMNS + x / CELL_SIDE);
            const glm::vec2 inCell = (glm::vec2(x % CELL_SIDE, y % CELL_SIDE) + 0.5F) / static_cast<float>(CELL_SIDE);
            sheet.At(x, y) = ToPixel({1, 1, 1, Coverage(shape, {inCell.x * 2 - 1, 1 - inCell.y * 2})});
        }
    }
    return sheet;
}

} // namespace

const Texture& ParticleSheet::Get() {
    // Smaller mipmap levels would mix neighbouring cells.
    static const Texture sheet(PaintSheet(), {.HasMipmaps = false});
    return sheet;
}

glm::vec2 ParticleSheet::Uv(EParticleShape shape, glm::vec2 point) {
    const int cell = static_cast<int>(shape);
    // Flips y as PaintSheet does. The middle of Star, cell 5, comes out at (1.5, 1.5) / 4 =
    // (0.375, 0.375).
    const glm::vec2 inCell(0.5F + point.x * 0.5F, 0.5F - point.y * 0.5F);
    return (glm::vec2(cell % COLUMNS, cell / COLUMNS) + inCell) / static_cast<float>(COLUMNS);
}

} // namespace Platform
