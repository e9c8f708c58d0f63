#pragma once

#include "platform/tween/Tweens.h"

namespace Platform {

/// How a tween reads and writes one property, as up to four numbers. A channel of an object that has ended does
/// nothing.
struct TweenChannel {
    Tween::Getter Get;
    Tween::Setter Set;

    static TweenChannel Position(Node& node);
    static TweenChannel PositionY(Node& node);
    static TweenChannel Angles(Node& node);
    static TweenChannel Scale(Node& node);
    static TweenChannel Tint(Graphic& graphic);
    static TweenChannel Alpha(Graphic& graphic);
    static TweenChannel Alpha(Fader& fader);
    static TweenChannel Fill(Image& image);
    static TweenChannel FontSize(Text& text);
};

} // namespace Platform
