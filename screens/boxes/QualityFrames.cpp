/*
 * Joins translated pieces into sprite names without a separator: the portrait for quality 3 is the
 * texts of "hero", "quality3" and "small", in that order.
 */
#include "screens/boxes/QualityFrames.h"

#include "engine/Lang.h"

namespace Game {

using Quarn::Lang;

std::string QualityFrames::QualityName(int32_t quality) {
    return Lang::Get("quality" + std::to_string(quality));
}

std::string QualityFrames::Item(int32_t quality) {
    return Lang::Get("item") + QualityName(quality);
}

std::string QualityFrames::HeroCard(int32_t quality) {
    return Lang::Get("hero") + QualityName(quality);
}

std::string QualityFrames::HeroPortrait(int32_t quality) {
    return HeroCard(quality) + Lang::Get("small");
}

} // namespace Game
