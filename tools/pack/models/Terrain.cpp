/*
 * Describes the ground as functions of a place in x and z, and samples them into a mesh of
 * flat-shaded triangles. Height starts from a level, gains hills with distance from the flat area,
 * and is then pulled towards the beds of paths; colour is blended along the same paths. Later
 * paths are mixed over earlier ones, so their order in the source matters.
 */
#include "tools/pack/models/Terrain.h"

#include <algorithm>

#include "platform/render/effects/QuadSource.h"
#include "tools/pack/models/Noise.h"
#include "tools/pack/models/Shapes.h"

namespace Game {
namespace {

// The error message in the constructor spells this number out, so both have to change together.
constexpr float MOST_CELLS = 128;
/// In units of the world.
constexpr float HILL_WIDTH = 5;
constexpr float FOOT_WIDTH = 6;
constexpr float COLOR_PATCH_WIDTH = 3.5F;
/// In cells.
constexpr float CORNER_SCATTER = 0.28F;

// Separate seeds keep the patterns apart, so that colour patches don't follow the hills.
enum ESeed : uint8_t { HILL_SEED = 1, COLOR_SEED, CORNER_SEED, SHADE_SEED };

float DistanceToSegment(Vec2 place, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    // From (0, 0) to (4, 0), the place (6, 0) has a share of 1.5, which is clamped to the end and
    // gives a distance of 2. Equal ends would divide zero by zero.
    const float share = from != to ? glm::dot(place - from, along) / glm::dot(along, along) : 0;
    return glm::distance(place, from + along * std::clamp(share, 0.0F, 1.0F));
}

} // namespace

Terrain::Terrain(const StoredValue& source)
    : mArea{Platform::Read<Vec4>(source.Get("area"))},
      mFlat{ReadOr(source, "flat", mArea.Edges)},
      mCell(ReadPositive(source, "cell", 1)),
      mLevel(ReadOr(source, "level", 0.0F)),
      mHills(ReadOr(source, "hills", 1.0F)),
      mVary(ReadOr(source, "vary", 0.03F)),
      mColors(Platform::Read<std::vector<Platform::Color>>(source.Get("colors"))) {
    CheckKeys(source, {"area", "flat", "cell", "level", "hills", "vary", "colors", "paths"});
    const Vec2 cells = mArea.Size() / mCell;
    // At least one whole cell each way also keeps Build from dividing by zero.
    if (std::min(cells.x, cells.y) < 1 || std::max(cells.x, cells.y) > MOST_CELLS) {
        source.Fail("the area must be from 1 to 128 cells wide and deep");
    }
    const auto paths = ReadOr(source, "paths", StoredValue());
    for (const StoredValue& path : paths.Items()) {
        CheckKeys(path, {"points", "width", "depth", "color"});
        mPaths.push_back({Platform::Read<std::vector<Vec2>>(path.Get("points")), ReadPositive(path, "width", 2),
                          ReadOr(path, "depth", 0.0F), ToVec4(Platform::Read<Platform::Color>(path.Get("color")))});
    }
}

float Terrain::Path::WeightAt(Vec2 place) const {
    float distance = Width;
    for (size_t i = 0; i < Points.size(); ++i) {
        // The first round measures to point 0 alone, so a path of a single point makes a round
        // patch.
        distance = std::min(distance, DistanceToSegment(place, Points[i > 0 ? i - 1 : 0], Points[i]));
    }
    // With a width of 2 the weight is 1 up to 0.7 from the line, 0.5 at 1.1 and 0 from 1.5 on.
    return 1 - glm::smoothstep(0.35F, 0.75F, distance / Width);
}

float Terrain::HeightAt(Vec2 place) const {
    // Halfway up the foot, 3 from the flat area, the hills have half their height.
    const float rise = glm::smoothstep(0.0F, FOOT_WIDTH, mFlat.DistanceTo(place));
    float height = mLevel + mHills * rise * Noise::Smooth(place / HILL_WIDTH, HILL_SEED);
    for (const Path& path : mPaths) {
        // A bed has one depth all along, so that level water fills it.
        if (path.Depth != 0) {
            height = glm::mix(height, mLevel - path.Depth, path.WeightAt(place));
        }
    }
    return height;
}

bool Terrain::IsOnPath(Vec2 place) const {
    return std::ranges::any_of(mPaths, [&](const Path& path) { return path.WeightAt(place) > 0; });
}

Vec4 Terrain::ColorAt(Vec2 place) const {
    const float patch = Noise::Smooth(place / COLOR_PATCH_WIDTH, COLOR_SEED);
    Vec4 color = ToVec4(Platform::SampleStops(mColors, patch, Platform::Colors::WHITE));
    for (const Path& path : mPaths) {
        color = glm::mix(color, path.Color, path.WeightAt(place));
    }
    return color;
}

Platform::Geometry Terrain::Build() const {
    // Fractions of a cell are cut off and the rest is stretched over the area: a width of 10 with
    // cells of 3 gives 3 cells of about 3.33.
    const glm::ivec2 cells(mArea.Size() / mCell);
    const auto corner = [&](int column, int row) {
        // The scatter depends on the grid position alone, so the cells around a corner agree on
        // its place. The height is taken after the shift, which keeps the corner on the ground.
        const Vec2 scatter(Noise::OffsetAt({column, row, 0}, CORNER_SEED) * CORNER_SCATTER);
        const Vec2 place = mArea.At((Vec2(column, row) + scatter) / Vec2(cells));
        return Corner{{place.x, HeightAt(place), place.y}};
    };
    Platform::Geometry geometry;
    const auto addTriangle = [&](const Face& face) {
        const Vec3 center = Shapes::CenterOf(face);
        const float shade = 1 + mVary * (2 * Noise::At(center, SHADE_SEED) - 1);
        const Platform::Pixel color = Platform::ToPixel({Vec3(ColorAt({center.x, center.z})) * shade, 1});
        for (const Corner& point : face) {
            geometry.Indices.push_back(static_cast<uint32_t>(geometry.Vertices.size()));
            // Triangles share no vertices, because each has its own normal and colour.
            geometry.Vertices.push_back({.Position = point.Position, .Normal = Shapes::NormalOf(face), .Color = color});
        }
    };
    for (int row = 0; row < cells.y; ++row) {
        for (int column = 0; column < cells.x; ++column) {
            Face cell{corner(column, row), corner(column, row + 1), corner(column + 1, row + 1),
                      corner(column + 1, row)};
            // Alternating diagonals hide the grid.
            std::ranges::rotate(cell, cell.begin() + (row + column) % 2);
            // Both triangles use the diagonal from corner 0 to corner 2. The rotation in odd cells
            // picks the other diagonal without changing the winding, so the normals still point
            // up.
            addTriangle({cell[0], cell[1], cell[2]});
            addTriangle({cell[0], cell[2], cell[3]});
        }
    }
    return geometry;
}

} // namespace Game
