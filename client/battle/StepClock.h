#pragma once

#include "battle/core/BattleDef.h"

namespace Game {

/// Turns frame time into the battle's fixed intervals. What is left over is kept in whole ten-thousandths of a second,
/// and may lose one more of them to rounding.
class StepClock {
public:
    void Add(float seconds) { mSeconds += seconds; }

    /// False when less than one interval is left.
    bool TakeInterval() {
        const Battle::BattleNumber time(mSeconds);
        if (time < Battle::BattleDef::FRAME_RATE_DELTA) {
            return false;
        }
        mSeconds = (time - Battle::BattleDef::FRAME_RATE_DELTA).ToFloat();
        return true;
    }

    float Seconds() const { return mSeconds; }

private:
    float mSeconds = 0;
};

} // namespace Game
