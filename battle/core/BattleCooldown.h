#pragma once

#include <cstdint>

#include "base/collections/SlimDictionary.h"
#include "battle/core/BattleFwd.h"
#include "battle/core/BattleNumber.h"

namespace Battle {

/// Cooldowns by key, in scene time. A key that is added several times runs its duration once for each. Keys are not 0.
class BattleCooldown {
public:
    struct Data {
        uint32_t Key = 0;
        BattleNumber Duration;
        BattleNumber StartTime;
        /// The additions that have not run out yet.
        uint8_t Count = 0;
        /// While it is set, time does not count.
        bool IsDisableTime = false;
    };

    explicit BattleCooldown(const BattleScene& scene) : mScene(scene) {}

    void Add(uint32_t key, BattleNumber duration);
    /// A `KeyNotFoundError` for an absent key.
    Data& Get(uint32_t key) { return mDatas[key]; }
    bool IsContains(uint32_t key) const { return mDatas.ContainsKey(key); }
    uint8_t GetAddCount(uint32_t key) const;
    /// Never negative.
    BattleNumber GetTimeleft(uint32_t key) const;
    void Clear() { mDatas.Clear(); }
    void Update();

    /// The share of each step by which a disabled cooldown is held back.
    BattleNumber Rate = 1;

private:
    const BattleScene& mScene;
    Quarn::SlimDictionary<uint32_t, Data> mDatas;
};

} // namespace Battle
