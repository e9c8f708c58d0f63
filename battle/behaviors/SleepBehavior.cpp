#include "battle/behaviors/SleepBehavior.h"

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"

namespace Battle {

bool SleepBehavior::TryStop(BattleActor& actor, bool doDefault) {
    SleepBehavior& sleep = actor.Behavior.Get<SleepBehavior>();
    // The slot decides, not `IsRunning`: a sleep that began before the first step would otherwise never end.
    if (actor.Behavior.CurrentMain() != &sleep || --sleep.SleepCount > 0) {
        return false;
    }
    return actor.Behavior.Stop(&sleep, doDefault);
}

void SleepBehavior::Describe(BattleStateWriter& writer) const {
    writer.Write("SleepCount", SleepCount);
}

} // namespace Battle
