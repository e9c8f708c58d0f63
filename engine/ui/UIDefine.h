#pragma once

#include "platform/ui/Canvas.h"

namespace Quarn {

/// The root of the scene's interface: the canvas and, from back to front, the four layers that panels are placed in.
class UIDefine : public Platform::Component {
public:
    /// Absent until the scene's instance has been created.
    static inline Weak<UIDefine> Inst;

    Weak<Platform::Canvas> Root;
    Weak<Platform::Node> BackgroundLayer;
    Weak<Platform::Node> WindowLayer;
    Weak<Platform::Node> PopupLayer;
    Weak<Platform::Node> TopmostLayer;

    static constexpr auto Fields() {
        return std::tuple{Field{"Root", &UIDefine::Root}, Field{"BackgroundLayer", &UIDefine::BackgroundLayer},
                          Field{"WindowLayer", &UIDefine::WindowLayer}, Field{"PopupLayer", &UIDefine::PopupLayer},
                          Field{"TopmostLayer", &UIDefine::TopmostLayer}};
    }

    /// How the canvas lies on the screen. Its size exceeds `Resolution` in a window of another shape.
    Platform::CanvasView UICamera() const { return Root->View(); }

    /// The canvas's design size, as it was when this component was created.
    Platform::Vec2 Resolution() const { return mResolution; }
    void SetResolution(Platform::Vec2 resolution) { mResolution = resolution; }

protected:
    void OnCreate() override {
        Inst = this;
        mResolution = Root->DesignSize;
    }

private:
    Platform::Vec2 mResolution{0};
};

} // namespace Quarn
