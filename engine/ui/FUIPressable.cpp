/*
 * Both pointer events end in one shared report; the click sound belongs to the press alone and
 * plays before any handler runs, so a release is silent.
 */
#include "engine/ui/FUIPressable.h"

#include "engine/ui/FUIClickable.h"
#include "engine/ui/RunHandle.h"

namespace Quarn {

void FUIPressable::OnPointerDown(const Platform::PointerEvent&) {
    if (!IsDisableClickSound) {
        FUIClickable::PlaySound();
    }
    Report(false);
}

void FUIPressable::OnPointerUp(const Platform::PointerEvent&) {
    Report(true);
}

void FUIPressable::Report(bool isUp) {
    OnPressable.Invoke(*this, isUp);
    if (OnPressableAsync) {
        Tasks().Start(RunHandle(OnPressableAsync, *this, isUp));
    }
}

} // namespace Quarn
