/*
 * Passes drag events on to the handlers; the begin handler runs before the linked clickable is
 * switched off, and the end handler before it is switched on again.
 */
#include "engine/ui/FUIDraggable.h"

namespace Quarn {

void FUIDraggable::OnBeginDrag(const Platform::PointerEvent&) {
    OnBeginDragEvent.Invoke(*this);
    if (ClickEvent && ClickEvent->IsEnabled()) {
        ClickEvent->SetEnabled(false);
        mIsDisableClickEvent = true;
    }
}

void FUIDraggable::OnDrag(const Platform::PointerEvent& event) {
    OnDragEvent.Invoke(*this, event.Movement);
}

void FUIDraggable::OnEndDrag(const Platform::PointerEvent&) {
    OnEndDragEvent.Invoke(*this);
    if (mIsDisableClickEvent && ClickEvent) {
        ClickEvent->SetEnabled(true);
    }
}

} // namespace Quarn
