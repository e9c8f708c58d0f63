/*
 * Carries a fighting unit through its stay in the scene. On entry the configuration becomes live
 * properties and the AI starts listening for hits. In a frame, recovery and the AI come before the
 * behaviour system, so a behaviour that the AI starts is updated in that same frame. On exit the
 * properties, counters and running behaviours are cleared again.
 */
#include "battle/actors/BattleActor.h"

#include "battle/core/BattleStateWriter.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "battle/skills/BattleSkillData.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

/// World units a second.
constexpr float GLIDE_SPEED = 2;

} // namespace

BattleActor::BattleActor(BattleScene& scene) : BattleObject(scene, TYPE) {}

bool BattleActor::SetPosition(FVector2 position, bool isToSide) {
    if (!BattleObject::SetPosition(position, isToSide)) {
        return false;
    }
    // A successful placement cancels the glide, which would otherwise go on pulling the actor
    // toward a tile centre.
    IsRepairPosition = false;
    return true;
}

void BattleActor::OnBegin() {
    // `Star` and `ActorData` must be final by now, because a later change to them does not reach
    // `Property`.
    Property.CopyFrom(ActorData.Props, Star);
    Behavior.Initialize();
    Timer.AddFrame({this, &BattleActor::AddPassiveEffects}, 1);
    AI.OnBegin();
    BattleObject::OnBegin();
}

void BattleActor::OnEnd() {
    BattleObject::OnEnd();
    Equipment.Clear();
    AI.OnEnd();
    Property.Clear();
    Star = 0;
    GodCount = 0;
    IsRepairPosition = false;
    // Behaviours still running get their `OnEnd` here, when the properties and the star are
    // already 0, so an `OnEnd` must not rely on them.
    Behavior.Uninitialize();
}

void BattleActor::Update() {
    BattleObject::Update();
    if (IsInScene() && !Scene.Script->IsResting()) {
        UpdateFighting();
    }
    Behavior.Update();
    if (IsRepairPosition) {
        GlideToTileCentre();
    }
}

void BattleActor::AddPassiveEffects() {
    for (const uint32_t skillSid : ActorData.Skills) {
        for (const BattleSidCount passive : Config<BattleSkillData>::GetRef(skillSid).PassiveEffects) {
            if (BattleEffectScript* script = Effect.AddConfigEffect(passive.Sid, Uid, passive.Count)) {
                script->Duration = DurationOf(EBattleEffectDurationType::SkillPassive);
            }
        }
    }
}

void BattleActor::UpdateFighting() {
    if (!Behavior.IsRunning(EBehaviorNames::Skill)) {
        Property.UpdateRecoveryProps();
    }
    // Asked again because recovery dispatches events, and a listener may have taken the actor out
    // of the scene.
    if (IsInScene()) {
        AI.Update();
    }
}

void BattleActor::GlideToTileCentre() {
    const FVector2 centre = Scene.Map.MapToWorldPos(MapPosition());
    const FVector2 direction = (centre - Position()).Normalize();
    const FVector2 next = Position() + direction * BattleDef::FRAME_RATE_DELTA.ToFloat() * GLIDE_SPEED;
    // The product turns negative once a step passes the centre. With steps of 0.07 and 0.1 to go,
    // the first leaves 0.03 and the glide continues; the second would overshoot, so the actor
    // lands exactly on the centre and the glide ends.
    IsRepairPosition = FVector2::Dot(direction, centre - next) > 0;
    StorePosition(IsRepairPosition ? next : centre);
}

void BattleActor::Describe(BattleStateWriter& writer) const {
    BattleObject::Describe(writer);
    writer.Write("Star", Star);
    writer.Write("GodCount", GodCount);
    writer.Write("IsRepairPosition", IsRepairPosition);
    writer.Write("FoundTargetUid", AI.Data.FoundTargetUid);
    writer.Write("DisableCount", AI.Data.DisableCount);
    writer.Write("LastCheckSkill", AI.Data.LastCheckSkill);
    for (const uint32_t item : Equipment.Items) {
        writer.Write("Item", item);
    }
    Property.Describe(writer);
    Behavior.Describe(writer);
}

} // namespace Battle
