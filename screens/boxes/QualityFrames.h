#pragma once

#include <cstdint>
#include <string>

namespace Game {

/// The names of the qualities, and of the sprites in "art/ui" that frame a thing of a quality. The sprites are named
/// by translated texts (docs/art.md).
class QualityFrames {
public:
    static std::string QualityName(int32_t quality);

    static std::string Item(int32_t quality);
    static std::string HeroCard(int32_t quality);
    static std::string HeroPortrait(int32_t quality);
};

} // namespace Game
