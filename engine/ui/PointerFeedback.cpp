/*
 * Eases one level towards the value of the current mood and derives both the zoom and the
 * highlight from it; resting jumps straight to zero.
 */
#include "engine/ui/PointerFeedback.h"

#include <algorithm>

#include "platform/scene/Time.h"
#include "platform/ui/Rect.h"
#include "platform/ui/elements/Image.h"

namespace Quarn {
namespace {

constexpr float LEVELS_PER_SECOND = 18;
constexpr float GLOW = 0.16F;
/// In units, so that a large widget moves no further than a small one.
constexpr float GROWTH = 5;
constexpr float SMALLEST_COUNTED_SIDE = 60;

} // namespace

void PointerFeedback::Approach(EMood mood, Platform::Node& node, Platform::Image* image) {
    const float step = LEVELS_PER_SECOND * Platform::Time::RealDelta();
    // At 60 frames a second the step is 18 / 60 = 0.3, so a hover goes 0.3, 0.6, 0.9, 1.
    Show(std::clamp(static_cast<float>(mood), mLevel - step, mLevel + step), node, image);
}

void PointerFeedback::Rest(Platform::Node& node, Platform::Image* image) {
    Show(0, node, image);
}

void PointerFeedback::Show(float level, Platform::Node& node, Platform::Image* image) {
    if (std::exchange(mLevel, level) == level) {
        return;
    }
    Platform::Rect& rect = Platform::Rect::Of(node);
    // Fully hovered, a widget 200 units wide zooms to 1 + 5 / 200 = 1.025; sides below 60 count as
    // 60.
    rect.Zoom = 1 + level * GROWTH / std::max({rect.ActualSize().x, rect.ActualSize().y, SMALLEST_COUNTED_SIDE});
    if (image != nullptr) {
        image->Highlight = std::max(level, 0.0F) * GLOW;
    }
}

} // namespace Quarn
