/*
 * Starts, stacks and runs out cooldowns against the scene's clock. `Update` has to be called once
 * per step, since it alone ends them.
 */
#include "battle/core/BattleCooldown.h"

#include "battle/scene/BattleScene.h"

namespace Battle {

void BattleCooldown::Add(uint32_t key, BattleNumber duration) {
    Data& data = mDatas.GetOrAddValueRef(key);
    // A fresh entry still has key 0. An existing one keeps its start but takes the new duration: 5
    // added at time 10, then 3 at time 11, ends first at about 13 and again at about 16.
    if (data.Key == 0) {
        data.Key = key;
        data.StartTime = mScene.Time();
    }
    data.Duration = duration;
    ++data.Count;
}

uint8_t BattleCooldown::GetAddCount(uint32_t key) const {
    const Data* data = mDatas.Find(key);
    return data != nullptr ? data->Count : 0;
}

BattleNumber BattleCooldown::GetTimeleft(uint32_t key) const {
    const Data* data = mDatas.Find(key);
    // Covers the current run only, not the further additions still counted.
    return data != nullptr ? std::max(data->Duration + data->StartTime - mScene.Time(), BattleNumber()) : 0;
}

void BattleCooldown::Update() {
    for (auto cooldowns = mDatas.GetIterator(); cooldowns.Next();) {
        Data& data = cooldowns.Value();
        if (data.IsDisableTime) {
            // Moving the start along with the clock keeps the elapsed time from growing; a `Rate`
            // of 0.5 lets it grow at half speed.
            data.StartTime += Rate * BattleDef::FRAME_RATE_DELTA;
        }
        if (mScene.Time() - data.StartTime < data.Duration) {
            continue;
        }
        // The next run starts now, so any overshoot is dropped and one call ends at most one
        // addition per key.
        data.StartTime = mScene.Time();
        if (--data.Count == 0) {
            cooldowns.RemoveSelf();
        }
    }
}

} // namespace Battle
