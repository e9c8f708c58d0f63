#include "battle/core/BattleTimer.h"

#include "base/logging/FDebug.h"
#include "base/math/Arithmetic.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/scene/BattleScene.h"

namespace Battle {
namespace {

/// Room for the timers of any rule, so that none has to allocate in mid-fight.
constexpr int INITIAL_CAPACITY = 4;

void Invoke(const BattleTimer::Callback& callback) {
    try {
        callback();
    } catch (const std::exception& error) {
        throw Quarn::Error(fmt::format("timer invoke error:{0}\n\n", Quarn::FDebug::Describe(error)));
    }
}

} // namespace

BattleTimer::BattleTimer(const BattleScene& scene) : mScene(scene), mDatas(INITIAL_CAPACITY) {}

uint32_t BattleTimer::ToFrames(BattleNumber seconds) {
    return static_cast<uint32_t>((seconds * BattleDef::FRAME_RATE).ToInt64());
}

void BattleTimer::AddFrame(const Callback& callback, uint32_t delayFrame, int32_t count) {
    mDatas.Add(callback, {.OverFrame = mScene.Frame() + delayFrame, .DelayFrame = delayFrame, .Count = count});
}

void BattleTimer::AddTime(const Callback& callback, BattleNumber delayTime, int32_t count) {
    AddFrame(callback, ToFrames(delayTime), count);
}

void BattleTimer::Update() {
    for (auto timers = mDatas.GetIterator(); timers.Next();) {
        Data& data = timers.Value();
        if (mScene.Frame() < data.OverFrame) {
            continue;
        }
        const Callback callback = timers.Key();
        if (!callback) {
            timers.RemoveSelf();
            continue;
        }
        data.OverFrame += data.DelayFrame;
        // Also below zero for a timer without end: a 0 left after the call ends any timer, one that its callback has
        // added again with 0 included.
        data.Count = Quarn::WrapSub(data.Count, 1);
        const int slot = mDatas.GetEntryIndex(callback);
        Invoke(callback);
        // Only the record in the same slot counts: a callback that removed its timer and added it again elsewhere, or
        // left its slot to another callback, has started afresh.
        if (mDatas.GetEntryIndex(callback) == slot && mDatas.GetEntryValue(slot).Count == 0) {
            timers.RemoveSelf();
        }
    }
}

void BattleTimer::PausedUpdate() {
    for (auto& [callback, data] : mDatas) {
        ++data.OverFrame;
    }
}

void BattleTimer::Describe(BattleStateWriter& writer) const {
    for (const auto& [callback, data] : mDatas) {
        writer.Write("TimerOverFrame", data.OverFrame);
        writer.Write("TimerCount", data.Count);
    }
}

} // namespace Battle
