/*
 * Walks a nested description of parts and gathers all of it in a single geometry. Style, transform
 * and seed travel down by value, so a part can change its copy without touching its siblings. A
 * part is mirrored, then repeated around a centre or scattered, then placed; after that it is
 * either built, roughened, painted and appended as a shape, or its list takes the same path again.
 * Each placement step multiplies the matrix from the right, so the step added last acts on the
 * shape first.
 */
#include "tools/pack/models/Parts.h"

#include <algorithm>

#include "tools/pack/models/Finish.h"
#include "tools/pack/models/Noise.h"
#include "tools/pack/models/Rig.h"
#include "tools/pack/models/Terrain.h"

namespace Game {
namespace {

using Platform::ComposeTransform;
using Platform::FromAngles;
using Platform::Geometry;
using Platform::Read;

constexpr int MOST_SIDES = 64;
constexpr int MOST_COPIES = 2000;
constexpr int TRIES_PER_COPY = 30;
constexpr float FULL_TURN = 360;
// Negates x, so the mirror plane is x = 0 of whichever space it is applied in.
const Mat4 MIRROR(Vec4(-1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0), Vec4(0, 0, 0, 1));

/// What a part takes over from the group that it is in.
struct Heritage {
    Mat4 ToModel{1};
    int Bone = 0;
    // Whether the number of mirrorings so far is odd. It only serves the choice of bones, as the
    // flip itself is in `ToModel`.
    bool IsMirrored = false;
    Finish Paint;
    int Sides = 8;
    float Rough = 0;
    /// Multiplies the colours, so that scattered copies differ.
    float Shade = 1;
    // Tells copies apart that share an origin, such as those merely turned around a centre.
    uint32_t Seed = 0;
};

/// A shape's measures are under its own key; the other keys of the part refine it.
struct ShapeKind {
    std::string_view Key;
    // A plain function pointer, so the table's lambdas must not capture anything. A parameter left
    // unnamed there is one that the shape ignores: `sides` on a box passes the key check but
    // changes nothing.
    Surface (*Build)(const StoredValue& measures, const StoredValue& part, Sweep sweep);
};

Surface Column(const StoredValue& measures, float taper, Sweep sweep) {
    const auto size = Read<Vec2>(measures);
    // The profile runs from the foot to the top as (radius, height). A size of (0.5, 2) with a
    // taper of 0.5 gives (0.5, 0) and (0.25, 2); a taper of 0 ends in the tip of a cone.
    return Shapes::Lathe(std::array{Vec2(size.x, 0), Vec2(size.x * taper, size.y)}, sweep);
}

float DepthOf(const StoredValue& part) {
    return ReadPositive(part, "depth", 0.05F);
}

// clang-format off
constexpr ShapeKind SHAPE_KINDS[] = {
    {"box", [](auto& size, auto& part, Sweep) {
        return Shapes::Box(Read<Vec3>(size), ReadOr(part, "taper", Vec2(1)), ReadOr(part, "bevel", 0.0F)); }},
    {"ball", [](auto& radii, auto&, Sweep sweep) { return Shapes::Ball(Read<Vec3>(radii), sweep); }},
    {"dome", [](auto& radii, auto&, Sweep sweep) { return Shapes::Dome(Read<Vec3>(radii), sweep); }},
    {"cone", [](auto& size, auto&, Sweep sweep) { return Column(size, 0, sweep); }},
    {"cylinder", [](auto& size, auto& part, Sweep sweep) { return Column(size, ReadOr(part, "taper", 1.0F), sweep); }},
    {"lathe", [](auto& profile, auto&, Sweep sweep) { return Shapes::Lathe(Read<std::vector<Vec2>>(profile), sweep); }},
    {"ring", [](auto& size, auto&, Sweep sweep) { return Shapes::Ring(Read<Vec2>(size).x, Read<Vec2>(size).y, sweep); }},
    {"tube", [](auto& path, auto&, Sweep sweep) { return Shapes::Tube(Read<std::vector<Vec4>>(path), sweep.Sides); }},
    {"slab", [](auto& line, auto& part, Sweep) { return Shapes::Slab(Read<std::vector<Vec2>>(line), DepthOf(part)); }},
    {"blade", [](auto& line, auto& part, Sweep) { return Shapes::Blade(Read<std::vector<Vec2>>(line), DepthOf(part)); }},
    {"plane", [](auto& size, auto&, Sweep) { return Shapes::Plane(Read<Vec2>(size)); }},
};
// clang-format on

/// Null for a group.
const ShapeKind* ShapeOf(const StoredValue& part) {
    // Unlisted keys are rejected, so a new refining key has to be added here. Shape keys join from
    // the table in the loop below.
    std::vector<std::string_view> keys{"parts", "bone",  "at",    "turn",  "scale", "mirror", "around", "scatter",
                                       "drop",  "color", "top",   "team",  "glow",  "vary",   "smooth", "rough",
                                       "sides", "arc",   "shell", "taper", "bevel", "depth"};
    const ShapeKind* found = nullptr;
    // `parts` counts like a shape, so having both, or neither, fails. With `parts` alone, `found`
    // stays null.
    int count = part.Find("parts") != nullptr ? 1 : 0;
    for (const ShapeKind& kind : SHAPE_KINDS) {
        keys.push_back(kind.Key);
        if (part.Find(kind.Key) != nullptr) {
            found = &kind;
            ++count;
        }
    }
    part.CheckKeys(keys);
    if (count != 1) {
        part.Fail("a part needs exactly one shape, or 'parts'");
    }
    return found;
}

// Each default is the inherited value, so an absent key keeps what the group set.
void Restyle(Heritage& heritage, const StoredValue& part) {
    Finish& paint = heritage.Paint;
    if (const auto color = ReadOr<std::optional<Platform::Color>>(part, "color", {})) {
        // Sets both ends, which also replaces an inherited colour run. `top` has to be read
        // afterwards, or this would overwrite it.
        paint.Bottom = paint.Top = ToVec4(*color);
    }
    if (const auto top = ReadOr<std::optional<Platform::Color>>(part, "top", {})) {
        paint.Top = ToVec4(*top);
    }
    paint.Team = ReadOr(part, "team", paint.Team);
    paint.Glow = ReadOr(part, "glow", paint.Glow);
    paint.Vary = ReadOr(part, "vary", paint.Vary);
    paint.IsSmooth = ReadOr(part, "smooth", paint.IsSmooth);
    heritage.Sides = ReadCount(part, "sides", heritage.Sides, 3, MOST_SIDES);
    heritage.Rough = ReadOr(part, "rough", heritage.Rough);
}

class PartBuilder {
public:
    // `terrain` may be null; then nothing is dropped and no place counts as a path. Rig and
    // terrain are not copied and must outlive the builder.
    PartBuilder(const Rig& rig, const Terrain* terrain) : mRig(rig), mTerrain(terrain) {}

    Geometry Result;

    /// Lists within the list are spread out, so that a piece can take parts as a parameter.
    void AddAll(const StoredValue& parts, const Heritage& heritage) {
        for (const StoredValue& part : parts.Items()) {
            if (part.IsMap()) {
                AddSides(part, heritage);
            } else if (part.IsText()) {
                part.Fail("a part is a map");
            } else {
                AddAll(part, heritage);
            }
        }
    }

private:
    void AddSides(const StoredValue& part, Heritage heritage) {
        Restyle(heritage, part);
        AddCopies(part, heritage);
        if (ReadOr(part, "mirror", false)) {
            // Toggled rather than set, because a mirror within a mirrored group leads back to the
            // original side.
            heritage.IsMirrored = !heritage.IsMirrored;
            // Applied before the part's own `at`, so the plane is that of the surrounding group: a
            // part at x = 2 appears again at x = -2.
            heritage.ToModel *= MIRROR;
            AddCopies(part, heritage);
        }
    }

    void AddCopies(const StoredValue& part, Heritage heritage) {
        if (const StoredValue* bone = part.Find("bone")) {
            const int named = mRig.IndexOf(bone->Text(), *bone);
            heritage.Bone = heritage.IsMirrored ? mRig.TwinOf(named) : named;
            // The bone's frame replaces the matrix instead of extending it, so placements of the
            // groups above no longer count. That also discards the flip made in `AddSides`, which
            // is why it is applied again here. The mirrored half sits at the flipped frame of the
            // named bone but moves with that bone's twin.
            heritage.ToModel = heritage.IsMirrored ? MIRROR * mRig.FrameOf(named) : mRig.FrameOf(named);
        }
        // `around` is not read for a scattered part.
        if (const StoredValue* scatter = part.Find("scatter")) {
            Scatter(part, *scatter, heritage);
            return;
        }
        const int count = ReadCount(part, "around", 1, 1, MOST_COPIES);
        for (int i = 0; i < count; ++i) {
            Heritage copy = heritage;
            // Four copies stand at 0, 90, 180 and 270 degrees. The turn comes before the part's
            // `at`, so an offset part circles the group's origin instead of spinning in place.
            const float yaw = FULL_TURN * static_cast<float>(i) / static_cast<float>(count);
            copy.ToModel *= ComposeTransform(Vec3(0), FromAngles({0, yaw, 0}), Vec3(1));
            copy.Seed += i;
            AddOne(part, copy);
        }
    }

    void Scatter(const StoredValue& part, const StoredValue& scatter, const Heritage& heritage) {
        constexpr float SHADE_SPREAD = 0.08F;
        CheckKeys(scatter, {"count", "area", "avoid", "spacing", "scale", "seed"});
        const auto seed = static_cast<uint32_t>(ReadCount(scatter, "seed", 0, 0, INT32_MAX));
        const auto scales = ReadOr(scatter, "scale", Vec2(0.8F, 1.2F));
        // Numbers the random values of all copies in one sequence, three for each. Another draw in
        // the loop would change the look of existing sources. The inverted seed keeps the sequence
        // apart from the one that chose the places.
        uint32_t draws = 0;
        for (const Vec2 place : PlacesOf(scatter, seed)) {
            const float yaw = FULL_TURN * Noise::Value(draws++, ~seed);
            const float scale = glm::mix(scales.x, scales.y, Noise::Value(draws++, ~seed));
            Heritage copy = heritage;
            copy.ToModel *= ComposeTransform({place.x, 0, place.y}, FromAngles({0, yaw, 0}), Vec3(scale));
            Drop(copy.ToModel);
            // The factor lies between 0.92 and 1.08.
            copy.Shade *= 1 + SHADE_SPREAD * (2 * Noise::Value(draws++, ~seed) - 1);
            copy.Seed += draws;
            AddOne(part, copy);
        }
    }

    std::vector<Vec2> PlacesOf(const StoredValue& scatter, uint32_t seed) const {
        const int count = ReadCount(scatter, "count", 1, 0, MOST_COPIES);
        const Area area{Read<Vec4>(scatter.Get("area"))};
        const auto avoided = ReadOr<std::vector<Vec4>>(scatter, "avoid", {});
        const float spacing = ReadOr(scatter, "spacing", 0.0F);
        std::vector<Vec2> places;
        // Draws places until enough have passed all tests. In a crowded area the limit on attempts
        // ends the loop, 300 for a count of 10, and fewer places than asked for come back without
        // an error.
        for (int attempt = 0; attempt < count * TRIES_PER_COPY && std::ssize(places) < count; ++attempt) {
            const Vec2 place = area.At({Noise::Value(2 * attempt, seed), Noise::Value(2 * attempt + 1, seed)});
            if (std::ranges::none_of(avoided, [&](Vec4 edges) { return Area{edges}.DistanceTo(place) == 0; }) &&
                std::ranges::none_of(places, [&](Vec2 other) { return glm::distance(place, other) < spacing; }) &&
                (mTerrain == nullptr || !mTerrain->IsOnPath(place))) {
                places.push_back(place);
            }
        }
        return places;
    }

    void Drop(Mat4& toModel) const {
        // Column 3 is the translation. The ground's height is added, not assigned, so an offset
        // survives: 0.5 over ground of height 2 becomes 2.5. Only the origin is measured; the part
        // is not tilted to the slope.
        toModel[3].y += mTerrain != nullptr ? mTerrain->HeightAt({toModel[3].x, toModel[3].z}) : 0;
    }

    void AddOne(const StoredValue& part, Heritage heritage) {
        heritage.ToModel *= ComposeTransform(ReadOr(part, "at", Vec3(0)), ReadOr(part, "turn", Platform::NO_ROTATION),
                                             ReadOr(part, "scale", Vec3(1)));
        // Follows the placement above, since `at` decides which spot of the ground is measured.
        if (ReadOr(part, "drop", false)) {
            Drop(heritage.ToModel);
        }
        // `ShapeOf` also checks the keys, so it has to run for groups too.
        if (const ShapeKind* kind = ShapeOf(part)) {
            AddShape(*kind, part, heritage);
        } else {
            AddAll(part.Get("parts"), heritage);
        }
    }

    void AddShape(const ShapeKind& kind, const StoredValue& part, const Heritage& heritage) {
        Surface surface;
        try {
            const Sweep sweep{heritage.Sides, ReadPositive(part, "arc", FULL_TURN), ReadOr(part, "shell", false)};
            surface = kind.Build(part.Get(kind.Key), part, sweep);
        } catch (const Quarn::ArgumentError& error) {
            part.Fail(error.what());
        }
        // No two copies of a part are roughened or shaded alike.
        const uint32_t seed = Noise::SeedAt(heritage.ToModel[3], heritage.Seed);
        if (heritage.Rough > 0) {
            surface = Shapes::Roughen(surface, heritage.Rough, seed);
        }
        Finish paint = heritage.Paint;
        // The shade goes into a copy of the paint and leaves alpha alone.
        paint.Bottom *= Vec4(Vec3(heritage.Shade), 1);
        paint.Top *= Vec4(Vec3(heritage.Shade), 1);
        Geometry geometry = paint.Apply(surface, seed);
        for (Platform::Vertex& vertex : geometry.Vertices) {
            // Bone indices have to fit into a byte.
            vertex.Bone = static_cast<uint8_t>(heritage.Bone);
        }
        // The transform comes last, so roughening and painting work in the part's own units, and a
        // scaled part has its roughness scaled along.
        Result.Append(geometry, heritage.ToModel);
    }

    const Rig& mRig;
    const Terrain* mTerrain;
};

} // namespace

Geometry BuildParts(const StoredValue& parts, const Rig& rig, const Terrain* terrain) {
    PartBuilder builder(rig, terrain);
    builder.AddAll(parts, {});
    // A member of a local object is not moved on return by itself, so without `std::move` the
    // whole geometry would be copied.
    return std::move(builder.Result);
}

} // namespace Game
