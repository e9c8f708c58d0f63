/*
 * Passes an event from the raiser's own listeners on to the scene's; in the capture stage a
 * refusal by the former keeps it from the latter.
 */
#include "battle/events/BattleEvent.h"

#include "battle/scene/BattleScene.h"

namespace Battle {

bool BattleEvent::DispatchCaptureImpl(Quarn::AnyEvent event, FEvent* dispatcher) {
    // An ended raiser gets the answer "accepted", so its caller carries on.
    if (HasEnded()) {
        return true;
    }
    return FEvent::DispatchCaptureImpl(event, dispatcher) && Scene.DispatchCaptureImpl(event, this);
}

void BattleEvent::DispatchFinishImpl(Quarn::AnyEvent event, FEvent* dispatcher) {
    // Checked once, so the scene still hears an event during which a listener ended the raiser.
    if (!HasEnded()) {
        FEvent::DispatchFinishImpl(event, dispatcher);
        Scene.DispatchFinishImpl(event, this);
    }
}

} // namespace Battle
