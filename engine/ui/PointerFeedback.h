#pragma once

namespace Platform {
class Image;
class Node;
} // namespace Platform

namespace Quarn {

/// Makes a widget glow and swell a little under the pointer, and dip while it is pressed. It touches neither colours
/// nor the node's scale, which belong to the widget's styles and to animations.
class PointerFeedback {
public:
    enum class EMood : signed char { Pressed = -1, Resting = 0, Hovered = 1 };

    /// Once a frame. `image` may be null.
    void Approach(EMood mood, Platform::Node& node, Platform::Image* image);
    void Rest(Platform::Node& node, Platform::Image* image);

private:
    void Show(float level, Platform::Node& node, Platform::Image* image);

    /// Between the values of the moods.
    float mLevel = 0;
};

} // namespace Quarn
