#pragma once

#include "platform/scene/WiredEvent.h"
#include "platform/ui/RectPart.h"
#include "platform/ui/drawing/Sprite.h"
#include "platform/ui/pointer/PointerListeners.h"

namespace Platform {

/// A value from 0 to 1 that the player sets by pressing or dragging along the rectangle. The knob is as high as the
/// rectangle and stays inside it. A part without a sprite is drawn in a plain colour.
class Slider final : public RectPart, public PressListener, public DragListener {
public:
    AssetRef<Sprite> Track;
    AssetRef<Sprite> Bar;
    AssetRef<Sprite> Knob;
    float TrackHeight = 20;
    /// How far the bar lies inside the track.
    float BarInset = 3;
    /// Raised when the player changes the value, not when code does.
    WiredEvent<float> OnValueChanged;

    static constexpr auto Fields() {
        return std::tuple{Field{"Value", &Slider::mValue},
                          Field{"Track", &Slider::Track},
                          Field{"Bar", &Slider::Bar},
                          Field{"Knob", &Slider::Knob},
                          Field{"TrackHeight", &Slider::TrackHeight},
                          Field{"BarInset", &Slider::BarInset},
                          Field{"OnValueChanged", &Slider::OnValueChanged}};
    }

    float Value() const { return std::min(std::max(0.0F, mValue), 1.0F); }
    void SetValue(float value) { mValue = value; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent&) override {}
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override {}

protected:
    void Draw(DrawList& list, const Box& box, const Placement& placement) override;
    bool CatchesPointer() const override { return true; }

private:
    void Follow(const PointerEvent& event);

    float mValue = 0;
    bool mIsHeld = false;
};

} // namespace Platform
