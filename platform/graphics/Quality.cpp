#include "platform/graphics/Quality.h"

#include <algorithm>
#include <array>

namespace Platform {
namespace {

constexpr std::array LEVELS{
    QualityLevel{.Name = "Low", .ParticleShare = 0.5F},
    QualityLevel{.Name = "Medium", .ShadowMapSize = 768},
    QualityLevel{.Name = "High", .Samples = 4, .ShadowMapSize = 1024, .HasSoftShadows = true},
};
constexpr int HIGHEST_LEVEL = LEVELS.size() - 1;

int currentLevel = HIGHEST_LEVEL;

} // namespace

std::span<const QualityLevel> Quality::Levels() {
    return LEVELS;
}

int Quality::Level() {
    return currentLevel;
}

void Quality::SetLevel(int level) {
    currentLevel = std::clamp(level, 0, HIGHEST_LEVEL);
}

void Quality::Reset() {
    currentLevel = HIGHEST_LEVEL;
}

} // namespace Platform
