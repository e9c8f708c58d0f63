#pragma once

#include <any>

#include "engine/ui/FUIClickable.h"
#include "platform/Maths.h"

namespace Quarn {

/// Reports drags of its node, which it does not move itself.
class FUIDraggable : public Platform::Component, public Platform::DragListener {
public:
    Platform::Handler<FUIDraggable&> OnBeginDragEvent;
    /// With the pointer's movement since the previous event, in pixels.
    Platform::Handler<FUIDraggable&, Platform::Vec2> OnDragEvent;
    Platform::Handler<FUIDraggable&> OnEndDragEvent;
    /// Switched off during a drag, so that the drop is no click.
    Weak<FUIClickable> ClickEvent;
    /// Free for the screen that owns the widget.
    std::any UserData;

    static constexpr auto Fields() { return std::tuple{Field{"ClickEvent", &FUIDraggable::ClickEvent}}; }

    void OnBeginDrag(const Platform::PointerEvent& event) override;
    void OnDrag(const Platform::PointerEvent& event) override;
    void OnEndDrag(const Platform::PointerEvent& event) override;

private:
    bool mIsDisableClickEvent = false;
};

} // namespace Quarn
