/*
 * Builds surfaces mostly by stacking cross-sections: a profile, path or outline becomes a list of
 * sections with equal numbers of points, Skin joins neighbouring sections with quads, and Solid
 * adds lids at both ends. A section may shrink to a point, because AddFace drops the corners that
 * coincide there. The order of a face's corners decides which way NormalOf points, so a shape
 * either goes through FacingOutward, lists its points in a suitable order to begin with, or shows
 * both sides.
 */
#include "tools/pack/models/Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "base/Errors.h"
#include "tools/pack/models/Noise.h"

namespace Game::Shapes {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float FULL_TURN = 360;
// Serves as a distance between corners in AddFace and Tube, and as a tolerance for TurnOf's
// doubled area in CutCorner.
constexpr float SAME_PLACE = 1e-5F;

/// A cross-section. Its last point repeats the first where it is closed.
using Section = std::vector<glm::vec3>;

void Require(bool isMet, const char* message) {
    if (!isMet) {
        throw Quarn::ArgumentError(message);
    }
}

/// Leaves out corners that coincide, as at the tip of a cone, and the face itself if no area remains.
void AddFace(Surface& surface, const Face& face) {
    Face distinct;
    for (size_t i = 0; i < face.size(); ++i) {
        // Comparing with the next corner, and the last with the first, also removes the closing
        // point that a lid takes over from its section. The tolerance matters there, since the
        // sine and cosine after a full turn can differ slightly from those at the start.
        if (glm::distance(face[i].Position, face[(i + 1) % face.size()].Position) > SAME_PLACE) {
            distinct.push_back(face[i]);
        }
    }
    if (distinct.size() >= 3) {
        surface.push_back(std::move(distinct));
    }
}

Face Reversed(Face face) {
    std::ranges::reverse(face);
    return face;
}

// Sections need as many points as the first one, since corners are matched by index. Nine points
// make eight quads, so u is 0.25 at point 2; v falls from 1 at the first section to 0 at the last.
Surface Skin(const std::vector<Section>& sections) {
    Surface surface;
    const glm::vec2 steps(sections[0].size() - 1, sections.size() - 1);
    const auto corner = [&](size_t around, size_t along) {
        return Corner{sections[along][around],
                      {static_cast<float>(around) / steps.x, 1 - static_cast<float>(along) / steps.y}};
    };
    for (size_t along = 0; along + 1 < sections.size(); ++along) {
        for (size_t around = 0; around + 1 < sections[along].size(); ++around) {
            AddFace(surface, {corner(around, along), corner(around + 1, along), corner(around + 1, along + 1),
                              corner(around, along + 1)});
        }
    }
    return surface;
}

Face Lid(const Section& section) {
    Face face;
    for (const glm::vec3& point : section) {
        face.push_back({point});
    }
    return face;
}

/// Lets authors list a profile or an outline in either direction.
Surface FacingOutward(Surface surface) {
    // Sums six times the signed volume between the origin and the fan triangles of the faces; a
    // unit cube gives 6, or -6 when turned inside out. The result is independent of where the
    // origin lies only for a closed surface, so lids must be in place before this.
    float volume = 0;
    for (const Face& face : surface) {
        for (size_t i = 2; i < face.size(); ++i) {
            volume += glm::dot(face[0].Position, glm::cross(face[i - 1].Position, face[i].Position));
        }
    }
    if (volume < 0) {
        std::ranges::transform(surface, surface.begin(), Reversed);
    }
    return surface;
}

Surface Solid(const std::vector<Section>& sections) {
    Surface surface = Skin(sections);
    // The first lid looks against the direction of stacking and the last one along it, hence the
    // reversal. A lid shrunk to a point, as at a ball's pole, is dropped by AddFace.
    AddFace(surface, Reversed(Lid(sections.front())));
    AddFace(surface, Lid(sections.back()));
    return FacingOutward(std::move(surface));
}

Surface TwoSided(Surface surface) {
    // The count is taken before the loop because the surface grows within it. Reversed takes its
    // own copy of the face, so a reallocation by push_back does no harm.
    for (size_t i = 0, count = surface.size(); i < count; ++i) {
        surface.push_back(Reversed(surface[i]));
    }
    return surface;
}

/// The directions from the axis to a sweep's edges. A full sweep has a flat side in front.
std::vector<glm::vec3> Spokes(Sweep sweep) {
    Require(sweep.Sides >= 3, "a round shape needs at least 3 sides");
    const float step = glm::radians(std::min(sweep.Degrees, FULL_TURN)) / static_cast<float>(sweep.Sides);
    // Angle 0 is +z. Four sides of a full turn start at 45 degrees, which leaves a flat side
    // between 315 and 405 degrees in front. A sweep of 180 degrees runs from 90 to 270, centred on
    // -z.
    const float start = sweep.Degrees < FULL_TURN ? PI - glm::radians(sweep.Degrees) / 2 : step / 2;
    std::vector<glm::vec3> spokes;
    // One spoke more than there are sides, so that a full turn ends where it began and Skin closes
    // the last side.
    for (int i = 0; i <= sweep.Sides; ++i) {
        const float angle = start + step * static_cast<float>(i);
        spokes.emplace_back(std::sin(angle), 0, std::cos(angle));
    }
    return spokes;
}

std::vector<Section> Swept(std::span<const glm::vec2> profile, Sweep sweep) {
    std::vector<Section> sections;
    for (const glm::vec2 point : profile) {
        Section& section = sections.emplace_back(Spokes(sweep));
        for (glm::vec3& spoke : section) {
            spoke = spoke * point.x + glm::vec3(0, point.y, 0);
        }
    }
    return sections;
}

Surface BallAbove(float latitude, int bands, glm::vec3 radii, Sweep sweep) {
    std::vector<glm::vec2> profile;
    for (int band = 0; band <= bands; ++band) {
        const float angle = std::lerp(latitude, PI / 2, static_cast<float>(band) / static_cast<float>(bands));
        profile.emplace_back(std::cos(angle), std::sin(angle));
    }
    // The ball is lathed with radius 1 and stretched afterwards, which allows three different
    // radii. The cosine at the pole is not exactly 0 in floats, but its points lie well within
    // SAME_PLACE and still merge.
    Surface surface = Lathe(profile, sweep);
    for (Face& face : surface) {
        for (Corner& corner : face) {
            corner.Position *= radii;
        }
    }
    return surface;
}

// Twice the signed area of the triangle: (0, 0), (1, 0), (1, 1) gives 1, and the opposite order
// gives -1.
float TurnOf(glm::vec2 from, glm::vec2 over, glm::vec2 to) {
    return (over.x - from.x) * (to.y - from.y) - (over.y - from.y) * (to.x - from.x);
}

/// The outline in the direction in which it is the rim of a face toward +z.
std::vector<glm::vec2> Wound(std::span<const glm::vec2> outline) {
    Require(outline.size() >= 3, "an outline needs at least 3 points");
    std::vector<glm::vec2> points(outline.begin(), outline.end());
    // Triangles outside a concave outline count negatively, so the sum is still twice the signed
    // area of the whole.
    float area = 0;
    for (size_t i = 2; i < points.size(); ++i) {
        area += TurnOf(points[0], points[i - 1], points[i]);
    }
    if (area < 0) {
        std::ranges::reverse(points);
    }
    return points;
}

/// Cuts off one corner that holds no other point, and answers it as a triangle at z = 0.
Face CutCorner(std::vector<glm::vec2>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 before = points[(i + points.size() - 1) % points.size()];
        const glm::vec2 tip = points[i];
        const glm::vec2 after = points[(i + 1) % points.size()];
        const auto isCovered = [&](glm::vec2 point) {
            // The corner's own three points give 0 in one of the strict tests and so don't block
            // it. A point on the line of the cut does count as covered.
            return TurnOf(before, tip, point) > 0 && TurnOf(tip, after, point) > 0 && TurnOf(after, before, point) >= 0;
        };
        // Nearly straight corners pass as well, so that extra points along an edge can be cut
        // away.
        if (TurnOf(before, tip, after) >= -SAME_PLACE && std::ranges::none_of(points, isCovered)) {
            points.erase(points.begin() + static_cast<ptrdiff_t>(i));
            return {{{before, 0}}, {{tip, 0}}, {{after, 0}}};
        }
    }
    throw Quarn::ArgumentError("the outline crosses itself");
}

Face AtDepth(Face face, float z) {
    for (Corner& corner : face) {
        corner.Position.z = z;
    }
    return face;
}

Section SectionAt(const std::vector<glm::vec2>& outline, float z) {
    Section section;
    for (size_t i = 0; i <= outline.size(); ++i) {
        section.emplace_back(outline[i % outline.size()], z);
    }
    return section;
}

} // namespace

Surface Box(glm::vec3 size, glm::vec2 taper, float bevel) {
    const glm::vec3 half = size / 2.0F;
    const auto section = [&](float y, float inset) {
        // The share is 0 at the bottom and 1 at the top: with a taper of 0.5, a half width of 1
        // shrinks to 0.5 there. A box without height would divide by zero, so it takes the
        // bottom's scale.
        const glm::vec2 scale = glm::mix(glm::vec2(1), taper, size.y > 0 ? y / size.y + 0.5F : 0);
        const glm::vec2 outer = glm::max(glm::vec2(half.x, half.z) * scale - inset, 0.0F);
        // With half sizes of 1 and a bevel of 0.2, the end sections have outer and inner both at
        // 0.8, a plain rectangle of doubled corners. The sections next to them have 1 and 0.8,
        // which cuts off the upright edges.
        const glm::vec2 inner = glm::max(outer - (bevel - inset), 0.0F);
        return Section{{inner.x, y, outer.y},  {outer.x, y, inner.y},   {outer.x, y, -inner.y},
                       {inner.x, y, -outer.y}, {-inner.x, y, -outer.y}, {-outer.x, y, -inner.y},
                       {-outer.x, y, inner.y}, {-inner.x, y, outer.y},  {inner.x, y, outer.y}};
    };
    if (bevel <= 0) {
        return Solid({section(-half.y, 0), section(half.y, 0)});
    }
    // A larger bevel would put the two middle sections in the wrong order or turn the ends inside
    // out.
    Require(bevel <= std::min({half.x, half.y, half.z}), "the bevel is more than half of the box");
    return Solid(
        {section(-half.y, bevel), section(bevel - half.y, 0), section(half.y - bevel, 0), section(half.y, bevel)});
}

Surface Lathe(std::span<const glm::vec2> profile, Sweep sweep) {
    Require(profile.size() >= 2, "a profile needs at least 2 points");
    const std::vector<Section> sections = Swept(profile, sweep);
    // Less than a full turn leaves an open surface, for which FacingOutward's volume means
    // nothing; showing both sides makes the profile's direction irrelevant there.
    return sweep.IsShell || sweep.Degrees < FULL_TURN ? TwoSided(Skin(sections)) : Solid(sections);
}

Surface Ball(glm::vec3 radii, Sweep sweep) {
    // Eight sides give 5 bands of 36 degrees from pole to pole.
    return BallAbove(-PI / 2, std::max((sweep.Sides + 2) / 2, 2), radii, sweep);
}

Surface Dome(glm::vec3 radii, Sweep sweep) {
    return BallAbove(0, std::max((sweep.Sides + 4) / 4, 2), radii, sweep);
}

Surface Ring(float radius, float thickness, Sweep sweep) {
    const float half = thickness / 2;
    // The diamond repeats its first point to close itself, so no lids are needed. It climbs on the
    // outer side, which makes Skin's faces look outward without FacingOutward.
    const glm::vec2 profile[] = {
        {radius, -half}, {radius + half, 0}, {radius, half}, {radius - half, 0}, {radius, -half}};
    return Skin(Swept(profile, sweep));
}

Surface Tube(std::span<const glm::vec4> path, int sides) {
    Require(path.size() >= 2, "a tube needs at least 2 points");
    std::vector<Section> sections;
    glm::vec3 side(0);
    for (size_t i = 0; i < path.size(); ++i) {
        // Inner points take their direction from both neighbours, the ends from their single one.
        // A path that returns to the same place two points later therefore fails too.
        const glm::vec3 step(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
        Require(glm::length(step) > SAME_PLACE, "a tube's points must differ");
        const glm::vec3 axis = glm::normalize(step);
        // Carrying the side along the path keeps the tube from twisting.
        side -= axis * glm::dot(side, axis);
        // True for the first point, where the side is still zero, and where the path turns right
        // into the old side. The helper direction switches to y near the z axis, as a cross
        // product of parallel vectors vanishes.
        if (glm::length(side) < SAME_PLACE) {
            side = glm::cross(axis, std::abs(axis.z) < 0.9F ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
        }
        side = glm::normalize(side);
        for (glm::vec3& spoke : sections.emplace_back(Spokes({sides}))) {
            // With the axis along +y and the side along +x, the cross product is +z, so the spokes
            // lie as they do in Swept.
            spoke = glm::vec3(path[i]) + (side * spoke.x + glm::cross(side, axis) * spoke.z) * path[i].w;
        }
    }
    return Solid(sections);
}

Surface Slab(std::span<const glm::vec2> outline, float depth) {
    std::vector<glm::vec2> points = Wound(outline);
    // The walls come first because CutCorner uses up the points. Wound's direction makes them face
    // outward when stacked from -z to +z.
    Surface surface = Skin({SectionAt(points, -depth / 2), SectionAt(points, depth / 2)});
    // Each round removes one point, so an outline of 5 points yields 3 triangles per side.
    while (points.size() >= 3) {
        const Face triangle = CutCorner(points);
        AddFace(surface, AtDepth(triangle, depth / 2));
        AddFace(surface, Reversed(AtDepth(triangle, -depth / 2)));
    }
    return surface;
}

Surface Blade(std::span<const glm::vec2> outline, float depth) {
    const Section edge = SectionAt(Wound(outline), 0);
    // The edge's first point is skipped because the last repeats it and would weigh double in the
    // mean.
    const glm::vec3 middle = CenterOf(Lid({edge.begin() + 1, edge.end()}));
    const glm::vec3 ridge(0, 0, depth / 2);
    // The outer sections repeat one point to match the edge's count, so their quads collapse into
    // triangles that meet at the ridge.
    return Skin({Section(edge.size(), middle - ridge), edge, Section(edge.size(), middle + ridge)});
}

Surface Plane(glm::vec2 size) {
    const glm::vec2 half = size / 2.0F;
    return {{{{-half.x, 0, -half.y}, {0, 1}},
             {{-half.x, 0, half.y}, {0, 0}},
             {{half.x, 0, half.y}, {1, 0}},
             {{half.x, 0, -half.y}, {1, 1}}}};
}

Surface Roughen(const Surface& surface, float amount, uint32_t seed) {
    // The offset is asked for by position and seed alone, so corners of neighbouring faces in the
    // same place move together and no gaps open.
    const auto moved = [&](Corner corner) {
        corner.Position += Noise::OffsetAt(corner.Position, seed) * amount;
        return corner;
    };
    Surface rough;
    for (const Face& face : surface) {
        // Triangles stay flat however their corners move, which larger faces would not.
        for (size_t i = 2; i < face.size(); ++i) {
            rough.push_back({moved(face[0]), moved(face[i - 1]), moved(face[i])});
        }
    }
    return rough;
}

glm::vec3 NormalOf(const Face& face) {
    glm::vec3 sum(0);
    for (size_t i = 2; i < face.size(); ++i) {
        sum += glm::cross(face[i - 1].Position - face[0].Position, face[i].Position - face[0].Position);
    }
    // A face without area has no direction, and normalizing zero would give NaN, so it counts as
    // facing up.
    return sum == glm::vec3(0) ? glm::vec3(0, 1, 0) : glm::normalize(sum);
}

// The mean of the corners, not of the area. The face must not be empty, since the sum is divided
// by its size.
glm::vec3 CenterOf(const Face& face) {
    glm::vec3 sum(0);
    for (const Corner& corner : face) {
        sum += corner.Position;
    }
    return sum / static_cast<float>(face.size());
}

} // namespace Game::Shapes
