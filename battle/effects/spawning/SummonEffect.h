#pragma once

#include <cstdint>
#include <vector>

#include "battle/effects/BattleEffectScript.h"

namespace Battle {

/// Summons actors at each trigger, on the free tiles nearest to the owner, in its actor's team and as children of the
/// adder. One that finds no free tile is neither made nor counted.
class SummonEffect final : public BattleEffectScript {
public:
    static constexpr auto Fields() {
        using T = SummonEffect;
        return std::tuple{Field{1, "ActorSid", &T::ActorSid}, Field{2, "PropPercentage", &T::PropPercentage},
                          Field{3, "Star", &T::Star}, Field{4, "IsLifeTimeToEffect", &T::IsLifeTimeToEffect},
                          Field{5, "Count", &T::Count}};
    }

    void Describe(BattleStateWriter& writer) const override;

    uint32_t ActorSid = 0;
    /// No rule reads it.
    BattleNumber PropPercentage = 1;
    /// Negative for the star of the owner's actor.
    int8_t Star = 0;
    /// Whether the summons die when the effect ends.
    bool IsLifeTimeToEffect = false;
    uint8_t Count = 1;
    /// The summons that have to die with the effect.
    std::vector<uint32_t> Children;

private:
    void OnTrigger() override;
    void OnEnd() override;
    /// Null when there was no room, or the scene refused.
    const BattleActor* Summon(uint8_t team, uint8_t star);
};

} // namespace Battle
