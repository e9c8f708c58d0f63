#pragma once

#include <cstdint>

#include "base/Delegate.h"
#include "base/collections/SlimDictionary.h"
#include "battle/core/BattleFwd.h"
#include "battle/core/BattleNumber.h"

namespace Battle {

/// Delayed and repeated calls, counted in the scene's frames. A callback is its own key: it has at most one timer, and
/// adding it again replaces that. A callback may add and remove timers, its own included.
class BattleTimer {
public:
    using Callback = Quarn::Delegate<void()>;

    /// As a count: until the timer is removed.
    static constexpr int32_t FOREVER = 0;

    struct Data {
        /// The frame from which the timer is due.
        uint32_t OverFrame = 0;
        uint32_t DelayFrame = 0;
        /// The firings left. A timer added with 0 or less never runs out, and counts on below zero.
        int32_t Count = 0;
    };

    explicit BattleTimer(const BattleScene& scene);

    /// Whole frames: 0.5 s is 15, 0.04 s is 1.
    static uint32_t ToFrames(BattleNumber seconds);

    void AddFrame(const Callback& callback, uint32_t delayFrame, int32_t count = 1);
    void AddTime(const Callback& callback, BattleNumber delayTime, int32_t count = 1);

    /// A `KeyNotFoundError` when the callback has no timer.
    Data& GetData(const Callback& callback) { return mDatas[callback]; }
    bool Remove(const Callback& callback) { return mDatas.Remove(callback); }
    void ClearAll() { mDatas.Clear(); }

    void Update();
    /// Pushes every timer one frame on, so that nothing falls due during a pause.
    void PausedUpdate();

    void Describe(BattleStateWriter& writer) const;

private:
    const BattleScene& mScene;
    Quarn::SlimDictionary<Callback, Data> mDatas;
};

} // namespace Battle
