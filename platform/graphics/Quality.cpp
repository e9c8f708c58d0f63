/*
 * Holds the table of quality levels and the index of the chosen one, which starts at the highest.
 * Each way of changing the index keeps it inside the table, so `Current` can look it up without a
 * check.
 */
#include "platform/graphics/Quality.h"

#include <algorithm>
#include <array>

#include <GLES3/gl3.h>

namespace Platform {
namespace {

// The position in the table is the level's number, so the order must stay cheapest first. Fields
// left out keep their defaults: "Low" has neither smoothing nor moving shadows.
constexpr std::array LEVELS{
    QualityLevel{.Name = "Low", .ParticleShare = 0.5F},
    QualityLevel{.Name = "Medium", .ShadowMapSize = 768},
    QualityLevel{.Name = "High", .Samples = 4, .ShadowMapSize = 1024, .HasSoftShadows = true},
};
constexpr int HIGHEST_LEVEL = LEVELS.size() - 1;

int currentLevel = HIGHEST_LEVEL;

/// OpenGL has no other way to tell than by the renderer's name.
bool IsDrawnInSoftware() {
    constexpr std::array SOFTWARE_RENDERERS{"llvmpipe", "softpipe", "Software Rasterizer"};
    const auto* const name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string_view renderer = name != nullptr ? name : "";
    // Searched for as a part of the name, since drivers add versions and other details around it.
    return std::ranges::any_of(SOFTWARE_RENDERERS,
                               [&](const char* known) { return renderer.find(known) != std::string_view::npos; });
}

} // namespace

std::span<const QualityLevel> Quality::Levels() {
    return LEVELS;
}

int Quality::Level() {
    return currentLevel;
}

void Quality::SetLevel(int level) {
    // With three levels, 7 becomes 2 and -1 becomes 0.
    currentLevel = std::clamp(level, 0, HIGHEST_LEVEL);
}

void Quality::SuitDevice() {
    currentLevel = IsDrawnInSoftware() ? 0 : HIGHEST_LEVEL;
}

void Quality::Reset() {
    currentLevel = HIGHEST_LEVEL;
}

} // namespace Platform
