#pragma once

#include <cstdint>

#include "base/reflection/EnumNames.h"
#include "battle/core/BattleLevelValue.h"
#include "battle/core/BattleNumber.h"
#include "serialization/ScriptPack.h"

namespace Battle {

/// What happens when an object gets an effect that it has already. Any other number acts like `Coexist`.
enum class EBattleEffectStacks : int8_t {
    /// A further instance is added.
    Coexist = -10,
    /// Nothing.
    No = -9,
    /// The present one is removed first.
    RemoveOld = -8,
    /// The present one starts its time anew.
    ResetTime = -7,
    /// The present one gains stacks and is refreshed.
    StacksCount = 0,
};

constexpr Quarn::EnumTable NamesOf(EBattleEffectStacks) {
    using enum EBattleEffectStacks;
    return Quarn::EnumNames<Coexist, No, RemoveOld, ResetTime, StacksCount>();
}

/// The negative durations. Such an effect never expires; its class says what clears it.
enum class EBattleEffectDurationType : int32_t {
    /// Survives death and the round reset.
    DontClearUp = -20,
    /// Survives the round reset, but not death.
    SkillPassive = -10,
    ActorCompo = -3,
    /// Goes when the cast ends.
    SkillLifetime = -2,
    Infinity = -1,
};

constexpr BattleNumber DurationOf(EBattleEffectDurationType type) {
    return static_cast<int32_t>(type);
}

/// A row of the table of effects.
struct BattleEffectData {
    /// An effect with sid 0 cannot be found on its owner.
    uint32_t Sid = 0;
    /// Seconds, or an `EBattleEffectDurationType`.
    BattleLevelValue<BattleNumber> Duration;
    /// Seconds between triggers; negative for none.
    BattleLevelValue<BattleNumber> TriggerInterval;
    /// No rule reads it.
    uint32_t Flags = 0;
    EBattleEffectStacks Stacks = EBattleEffectStacks::StacksCount;
    Quarn::ScriptPack Script;

    static constexpr auto Fields() {
        using T = BattleEffectData;
        return std::tuple{Field{1, "Sid", &T::Sid},
                          Field{2, "Duration", &T::Duration},
                          Field{3, "TriggerInterval", &T::TriggerInterval},
                          Field{4, "Flags", &T::Flags},
                          Field{5, "Stacks", &T::Stacks},
                          Field{6, "Script", &T::Script}};
    }

    /// Takes the "Script" cell, where "AddProp" names `AddPropEffect`.
    bool ConfigDeserializeField(std::string_view name, std::string_view text);
};

} // namespace Battle
