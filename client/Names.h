#pragma once

#include "base/Lifetime.h"
#include "base/Task.h"

/// The names of the lower layers that the client and its windows use without a namespace. It declares them only: a
/// source still includes the header of what it works with.
namespace Platform {
class Fader;
class Graphic;
class Image;
class Node;
class RawImage;
class Rect;
class Slider;
class Text;
class TextField;
class Tween;
class TweenAnimation;
class Tweens;
template <class... Args>
class Handler;
} // namespace Platform

namespace Quarn {
class EngineTimer;
class FDebug;
class FEvent;
class FUIAtlasImage;
class FUIButton;
class FUIClickable;
class FUIDraggable;
class FUIEnterable;
class FUIPressable;
class FUIRawImage;
class FUIToggle;
class FUIToggleRoot;
class InputBlocker;
class Lang;
class UIDefine;
} // namespace Quarn

namespace Game {

using Platform::Fader;
using Platform::Graphic;
using Platform::Handler;
using Platform::Image;
using Platform::Node;
using Platform::RawImage;
using Platform::Rect;
using Platform::Slider;
using Platform::Text;
using Platform::TextField;
using Platform::Tween;
using Platform::TweenAnimation;
using Platform::Tweens;
using Quarn::EngineTimer;
using Quarn::FDebug;
using Quarn::FEvent;
using Quarn::FUIAtlasImage;
using Quarn::FUIButton;
using Quarn::FUIClickable;
using Quarn::FUIDraggable;
using Quarn::FUIEnterable;
using Quarn::FUIPressable;
using Quarn::FUIRawImage;
using Quarn::FUIToggle;
using Quarn::FUIToggleRoot;
using Quarn::InputBlocker;
using Quarn::Lang;
using Quarn::Task;
using Quarn::UIDefine;
using Quarn::Weak;

} // namespace Game
