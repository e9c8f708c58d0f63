#pragma once

#include <cstdint>
#include <vector>

#include "battle/core/BattleLevelValue.h"
#include "battle/hits/BattleHitData.h"
#include "battle/selection/BattleSelectorData.h"
#include "serialization/ScriptPack.h"

namespace Battle {

/// A row of the table of skills.
struct BattleSkillData {
    uint32_t Sid = 0;
    /// For the client.
    uint32_t Flags = 0;
    /// Held for as long as the actor lives.
    std::vector<BattleSidCount> PassiveEffects;
    /// Of a cast, in seconds.
    BattleLevelValue<BattleNumber> Duration;
    bool IsCanMove = false;
    std::vector<BattleSidCount> StartAddEffects;
    /// Seconds from the start to the first trigger.
    BattleNumber TriggerTime;
    /// 0 or less for a single trigger.
    BattleNumber TriggerInterval;
    std::vector<BattleSidCount> TriggerAddEffects;
    /// Null for a skill that hits nobody.
    SharedHitData HitData;
    BattleSelectorData Selector;
    /// A `BattleSkillAction`, if any.
    Quarn::ScriptPack Action;

    static constexpr auto Fields() {
        using T = BattleSkillData;
        return std::tuple{Field{1, "Sid", &T::Sid},
                          Field{2, "Flags", &T::Flags},
                          Field{5, "PassiveEffects", &T::PassiveEffects},
                          Field{6, "Duration", &T::Duration},
                          Field{7, "IsCanMove", &T::IsCanMove},
                          Field{8, "StartAddEffects", &T::StartAddEffects},
                          Field{9, "TriggerTime", &T::TriggerTime},
                          Field{10, "TriggerInterval", &T::TriggerInterval},
                          Field{11, "TriggerAddEffects", &T::TriggerAddEffects},
                          Field{12, "HitData", &T::HitData},
                          Field{13, "Selector", &T::Selector},
                          Field{14, "Action", &T::Action}};
    }

    /// Takes the "Action" cell, where "Hit" names `HitSkillAction`.
    bool ConfigDeserializeField(std::string_view name, std::string_view text);
};

} // namespace Battle
