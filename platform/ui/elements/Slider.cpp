/*
 * Turns presses and drags into a value from 0 to 1 and draws track, bar and knob from it. `Follow`
 * and `Draw` both measure along `Travel`, so the knob's centre stays under the pointer between the
 * two ends.
 */
#include "platform/ui/elements/Slider.h"

#include "platform/ui/Rect.h"

namespace Platform {
namespace {

constexpr Color PLAIN_TRACK{0, 0, 0, 0.6F};
constexpr Color PLAIN_BAR{0.6F, 0.6F, 0.6F};
constexpr float HELD_KNOB_SCALE = 1.12F;

/// The line along which the knob's centre moves.
Box Travel(const Box& box) {
    const float radius = box.Size().y / 2;
    return box.Inset({radius, radius, radius, radius});
}

} // namespace

void Slider::OnPointerDown(const PointerEvent& event) {
    mIsHeld = true;
    Follow(event);
}

void Slider::OnPointerUp(const PointerEvent&) {
    mIsHeld = false;
}

void Slider::OnDrag(const PointerEvent& event) {
    Follow(event);
}

void Slider::Follow(const PointerEvent& event) {
    const Box travel = Travel(GetRect().LocalBox());
    const std::optional<Vec2> point = GetRect().ScreenToLocal(event.Position);
    // A rectangle no wider than it is high leaves the knob no way to go, and the division below
    // needs a length above 0.
    if (!point || travel.Size().x <= 0) {
        return;
    }
    // Both readings are clamped, so dragging on beyond an end raises no further events.
    const float before = Value();
    SetValue((point->x - travel.Min.x) / travel.Size().x);
    if (Value() != before) {
        OnValueChanged.Invoke(Value());
    }
}

void Slider::Draw(DrawList& list, const Box& box, const Placement& placement) {
    const float air = (box.Size().y - TrackHeight) / 2;
    const Box track = box.Inset({air, air, air, air});
    const Box bar = track.Inset({BarInset, BarInset, BarInset, BarInset});
    const Vec2 center = Travel(box).PointAt({Value(), 0});
    const float radius = box.Size().y / 2 * (mIsHeld ? HELD_KNOB_SCALE : 1);

    DrawSprite(list, {Track.get(), track, Track ? Colors::WHITE : PLAIN_TRACK}, placement);
    // The bar keeps its full area and is only cut off at the knob's centre, so its picture does
    // not stretch with the value.
    DrawSprite(list, {Bar.get(), bar, Bar ? Colors::WHITE : PLAIN_BAR, Box{bar.Min, {center.x, bar.Max.y}}}, placement);
    DrawSprite(list, {Knob.get(), {center - radius, center + radius}}, placement);
}

} // namespace Platform
