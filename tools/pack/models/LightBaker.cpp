#include "tools/pack/models/LightBaker.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Game {
namespace {

using Platform::Bitmap;
using Platform::Bounds;
using Platform::Geometry;
using Platform::Pixel;
using Platform::Vertex;

constexpr int SKY_DIRECTIONS = 16;
constexpr int MODEL_VIEW_SIDE = 64;
constexpr int SKY_VIEW_SIDE = 384;
constexpr int SUN_VIEW_SIDE = 1024;
constexpr int LARGEST_LIGHT_MAP = 1024;
/// The height of the lowest sky direction on a unit sphere.
constexpr float MODEL_HORIZON = -0.4F;
constexpr float MAP_HORIZON = 0.3F;
constexpr float MAP_OCCLUSION = 0.6F;
/// A lamp also has to show on ground that the sky alone lights only dimly.
constexpr float LAMP_STRENGTH = 1.6F;
constexpr glm::vec3 UP(0, 1, 0);

/// Directions spread evenly along a spiral, from straight up to the horizon.
std::vector<DepthView> ViewFromSky(const Geometry& geometry, const Bounds& region, float horizon, int side) {
    const float goldenAngle = 2 * std::numbers::pi_v<float> * (2 - std::numbers::phi_v<float>);
    std::vector<DepthView> views;
    for (int i = 0; i < SKY_DIRECTIONS; ++i) {
        const float height = std::lerp(1.0F, horizon, (static_cast<float>(i) + 0.5F) / SKY_DIRECTIONS);
        const float radius = std::sqrt(1 - height * height);
        const float angle = goldenAngle * static_cast<float>(i);
        views.emplace_back(geometry, region, glm::vec3(radius * std::sin(angle), height, radius * std::cos(angle)),
                           side);
    }
    return views;
}

/// The share of the sky before a surface that nothing hides.
float Openness(const std::vector<DepthView>& sky, const glm::vec3& point, const glm::vec3& normal) {
    float possible = 0;
    float arriving = 0;
    for (const DepthView& view : sky) {
        if (const float weight = glm::dot(normal, view.ToLight()); weight > 0) {
            possible += weight;
            arriving += view.Reaches(point, normal) ? weight : 0;
        }
    }
    return possible > 0 ? arriving / possible : 0;
}

/// A corner is often buried in a neighbouring part while its face is not, so it is measured a little way into the face.
std::vector<glm::vec3> SamplePoints(const Geometry& geometry) {
    constexpr float INTO_FACE = 0.35F;
    std::vector<glm::vec4> faceSums(geometry.Vertices.size(), glm::vec4(0));
    for (size_t i = 0; i < geometry.Indices.size(); ++i) {
        for (size_t corner = i - i % 3; corner < i - i % 3 + 3; ++corner) {
            faceSums[geometry.Indices[i]] += glm::vec4(geometry.Vertices[geometry.Indices[corner]].Position, 1);
        }
    }
    std::vector<glm::vec3> points;
    for (size_t i = 0; i < faceSums.size(); ++i) {
        const glm::vec3 faceCenter = glm::vec3(faceSums[i]) / std::max(faceSums[i].w, 1.0F);
        points.push_back(glm::mix(geometry.Vertices[i].Position, faceCenter, INTO_FACE));
    }
    return points;
}

void Illuminate(Vertex& vertex, const glm::vec3& light) {
    const glm::vec3 unlessGlowing = glm::mix(light, glm::vec3(1), static_cast<float>(vertex.Glow) / UINT8_MAX);
    vertex.Color = Platform::ToPixel(Platform::ToVec4(vertex.Color) * glm::vec4(unlessGlowing, 1));
}

/// Blurs along the rows and swaps rows with columns, so that doing it twice blurs both ways.
Bitmap BlurAndTranspose(const Bitmap& source) {
    Bitmap result(source.Height(), source.Width());
    for (int y = 0; y < source.Height(); ++y) {
        for (int x = 0; x < source.Width(); ++x) {
            const Pixel left = source.At(std::max(x - 1, 0), y);
            const Pixel middle = source.At(x, y);
            const Pixel right = source.At(std::min(x + 1, source.Width() - 1), y);
            const auto mean = [&](uint8_t Pixel::*channel) {
                return static_cast<uint8_t>((left.*channel + middle.*channel + right.*channel + 1) / 3);
            };
            result.At(y, x) = {mean(&Pixel::R), mean(&Pixel::G), mean(&Pixel::B), UINT8_MAX};
        }
    }
    return result;
}

Bitmap Blurred(const Bitmap& source) {
    return BlurAndTranspose(BlurAndTranspose(source));
}

/// Asks for the light at the middle of every texel of a map of `area`.
template <class LightAt>
Bitmap Paint(const Bounds& area, float density, const DepthView& heights, LightAt lightAt) {
    const auto texels = [&](float length) {
        return std::clamp(static_cast<int>(length * density), 1, LARGEST_LIGHT_MAP);
    };
    Bitmap map(texels(area.Size().x), texels(area.Size().z));
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) {
            const glm::vec3 share = (glm::vec3(x, 0, y) + 0.5F) / glm::vec3(map.Width(), 1, map.Height());
            glm::vec3 point = area.Min + area.Size() * share;
            point.y = std::max(heights.SurfaceOver(point), area.Min.y);
            map.At(x, y) = Platform::ToPixel({lightAt(point), 1});
        }
    }
    return Blurred(map);
}

} // namespace

void ShadeCreases(Geometry& geometry, float strength) {
    if (strength <= 0 || geometry.Vertices.empty()) {
        return;
    }
    const std::vector<DepthView> sky = ViewFromSky(geometry, geometry.Measure(), MODEL_HORIZON, MODEL_VIEW_SIDE);
    const std::vector<glm::vec3> points = SamplePoints(geometry);
    for (size_t i = 0; i < points.size(); ++i) {
        Vertex& vertex = geometry.Vertices[i];
        Illuminate(vertex, glm::vec3(1 - strength * (1 - Openness(sky, points[i], vertex.Normal))));
    }
}

LightBaker::LightBaker(const Geometry& occluders, const Bounds& region, const glm::vec3& toSun, std::vector<Lamp> lamps)
    : mRegion(region),
      mSun(occluders, region, toSun, SUN_VIEW_SIDE),
      mSky(ViewFromSky(occluders, region, MAP_HORIZON, SKY_VIEW_SIDE)),
      mLamps(std::move(lamps)) {}

glm::vec3 LightBaker::IndirectAt(const glm::vec3& point, const glm::vec3& normal) const {
    glm::vec3 light(1 - MAP_OCCLUSION * (1 - Openness(mSky, point, normal)));
    for (const Lamp& lamp : mLamps) {
        const float nearness = std::max(1 - glm::distance(point, lamp.Position) / lamp.Range, 0.0F);
        light += lamp.Color * (LAMP_STRENGTH * nearness * nearness);
    }
    return light;
}

BakedLightMap LightBaker::BakeGround(const Geometry& ground, float density) const {
    const DepthView heights(ground, mRegion, UP, SKY_VIEW_SIDE);
    const glm::vec2 scale = 1.0F / glm::vec2(mRegion.Size().x, mRegion.Size().z);
    return {
        // The sky's light changes slowly, so half the density is enough.
        .Indirect = Paint(mRegion, density / 2, heights, [&](glm::vec3 point) { return IndirectAt(point, UP) / 2.0F; }),
        .Direct = Paint(mRegion, density, heights, [&](glm::vec3 point) { return glm::vec3(mSun.Reaches(point, UP)); }),
        .Placement = {scale, -glm::vec2(mRegion.Min.x, mRegion.Min.z) * scale},
    };
}

void LightBaker::BakeScenery(Geometry& scenery) const {
    const std::vector<glm::vec3> points = SamplePoints(scenery);
    for (size_t i = 0; i < points.size(); ++i) {
        Vertex& vertex = scenery.Vertices[i];
        // Here the shade dims the key light too, so less of it gives the same look as on the ground.
        Illuminate(vertex, glm::mix(glm::vec3(1), IndirectAt(points[i], vertex.Normal), 0.5F));
        vertex.Sun = mSun.Reaches(points[i], vertex.Normal) ? UINT8_MAX : UINT8_MAX / 4;
    }
}

} // namespace Game
