#pragma once

#include "base/events/FEvent.h"
#include "battle/core/BattleFwd.h"

namespace Battle {

using Quarn::FEvent;

/// The base of objects and players. Each event is heard twice: by the raiser's own listeners, then by the scene's, with
/// the raiser as dispatcher. An object that has left the scene raises nothing.
class BattleEvent : public FEvent {
public:
    bool DispatchCaptureImpl(Quarn::AnyEvent event, FEvent* dispatcher) override;
    void DispatchFinishImpl(Quarn::AnyEvent event, FEvent* dispatcher) override;

    BattleScene& Scene;

protected:
    explicit BattleEvent(BattleScene& scene) : Scene(scene) {}
};

} // namespace Battle
