#pragma once

#include <cstdint>

#include "battle/core/BattleStateWriter.h"
#include "battle/effects/BattleEffectScript.h"

namespace Battle {

/// The base of scripts that act at every `Count`th hit, kill, attack or cast. With 0 or 1 they act every time.
class CountingEffectScript : public BattleTriggerEffectScript {
public:
    void Describe(BattleStateWriter& writer) const override {
        BattleTriggerEffectScript::Describe(writer);
        writer.Write("Counted", mCount);
    }

    int32_t Count;

protected:
    explicit CountingEffectScript(int32_t defaultCount) : Count(defaultCount) {}

    /// True when this one completes the count, which then starts anew.
    bool CountOne() {
        if (++mCount < Count) {
            return false;
        }
        mCount = 0;
        return true;
    }

private:
    int32_t mCount = 0;
};

} // namespace Battle
