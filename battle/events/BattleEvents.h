#pragma once

#include <cstdint>
#include <span>

#include "battle/actors/BattleProperty.h"
#include "battle/core/BattleUid.h"
#include "battle/hits/BattleDamage.h"

/// The records that the scene and its objects raise. Every one goes through the finish stage. Those marked "Capture"
/// first go through the capture stage, where a listener may refuse or rewrite them. Pointers in a record are good for
/// the length of the call.

namespace Battle {

// On the scene.

/// Capture: a refusal keeps the object out.
struct AddObjectEvent {
    BattleObject* Target = nullptr;
};

/// The object is out of the scene but has not ended yet.
struct RemoveObjectEvent {
    BattleObject* Target = nullptr;
};

/// Capture, whose answer is ignored. The round is reset between the two stages.
struct BattleRestEvent {};

struct BattleFireEvent {};

struct BattleGameOverEvent {
    static constexpr uint8_t NO_TEAM = 255;

    uint8_t VictoryTeam = 0;
};

// On the owner of an effect.

/// Capture. `Script` is set in the finish stage only.
struct AddEffectEvent {
    uint32_t Sid = 0;
    BattleUid AddedbyUid;
    int32_t AddStacksCount = 0;
    BattleEffectScript* Script = nullptr;
};

/// Capture. `Script` is set in the finish stage only.
struct RemoveEffectEvent {
    BattleEffectScript* Script = nullptr;
};

/// Capture.
struct EffectOverlayChangeEvent {
    BattleEffectScript* Script = nullptr;
    int32_t NewOverlayCount = 0;
};

struct EffectTriggerEvent {
    BattleEffectScript* Script = nullptr;
};

// On an actor.

/// Capture.
struct PropertyChangeEvent {
    /// Who asked for the change, to compare with: hits pass `BattleHitUtility::CALLER`.
    const void* Caller = nullptr;
    BattleUid ModifierUid;
    BattleProperty::EName Name = BattleProperty::EName::None;
    int32_t NewValue = 0;
    int32_t OldValue = 0;
};

/// Capture. A behaviour starts, or is renewed.
struct DoBehaviorEvent {
    IBehaviorScriptable* Behavior = nullptr;
    bool IsMainBehavior = false;
};

struct StopBehaviorEvent {
    IBehaviorScriptable* Behavior = nullptr;
};

/// Once per attack, at its trigger time, whether or not it hits.
struct AttackTriggerEvent {};

struct SkillTriggerEvent {};

/// Capture. On the attacker's actor; in the finish stage the damage is final.
struct HitTargetEvent {
    BattleUid TargetUid;
    BattleDamage Damage;
};

/// Capture. On the target; in the finish stage the damage is final.
struct BeHitEvent {
    BattleUid AttackerUid;
    BattleDamage Damage;
};

/// On the killer's actor, each time it sets the target's hit points to zero or below.
struct KillTargetEvent {
    BattleUid Target;
};

/// On the victim, each time its hit points are set to zero or below.
struct BeKillTargetEvent {
    BattleUid Killer;
};

/// Capture. `Children` is set in the finish stage only.
struct SummonEvent {
    BattleUid Summoner;
    uint8_t Star = 0;
    uint8_t Count = 0;
    std::span<const uint32_t> Children;
};

struct ActorEquipEvent {
    uint32_t Sid = 0;
    int32_t EquipIndex = 0;
};

struct ActorUnequipEvent {
    uint32_t Sid = 0;
    int32_t EquipIndex = 0;
};

} // namespace Battle
