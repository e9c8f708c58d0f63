/*
 * Turns what one actor of the simulation does into animation, effects and a body flash, while the
 * base view handles place and facing. Initialize subscribes the handlers and then lets the base
 * start the model load. The model arrives later, in OnLoadComplete, so an event may come while
 * Anim and BodyMat are still null. A loss of health starts the flash in mHitIntensity, and
 * OnUpdate fades it out over the following frames.
 */
#include "client/battle/views/BattleActorView.h"

#include <algorithm>

#include "battle/actors/BattleActor.h"
#include "battle/behaviors/AttackBehavior.h"
#include "battle/events/BattleEvents.h"
#include "battle/skills/BattleSkillData.h"
#include "battle/skills/SkillBehavior.h"
#include "client/battle/BattleManager.h"
#include "client/battle/effects/FXAsset.h"
#include "engine/InspectableEngineDictionary.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/AnimationController.h"
#include "platform/scene/Time.h"
#include "protocol/tables/ViewCfg.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Battle::AttackBehavior;
using Battle::BattleActor;
using Battle::SkillBehavior;
using Platform::Material;
using Platform::MeshRenderer;
using Quarn::Config;

constexpr int32_t LISTEN_LEVEL = 10;
constexpr std::string_view BODY_MATERIAL = "BodyMat";
constexpr float FLASH_SECONDS = 0.5F;

const ActorViewCfg& ViewOf(const Battle::BattleObject& actor) {
    return Config<ActorViewCfg>::Get(actor.ObjectData.Sid);
}

// Looked up by the skill's Sid, not the actor's, so the actor needs a current skill when this is
// called.
const SkillViewCfg& CurrentSkillView(const BattleActor& actor) {
    return Config<SkillViewCfg>::Get(actor.Behavior.Get<SkillBehavior>().CurrentSkillData().Sid);
}

} // namespace

// Looks one level up and no further: the collider has to sit on a direct child of the view's node.
BattleActorView* BattleActorView::OfCollider(const Platform::BoxCollider& collider) {
    const Platform::Node* const parent = collider.GetNode().Parent();
    return parent != nullptr ? parent->FindComponent<BattleActorView>() : nullptr;
}

void BattleActorView::Initialize(Battle::BattleObject& logicObject) {
    // Reads the parameter because LogicObject() is not set until the base Initialize below. With a
    // speed of 0 the actor keeps the facing that the base gives it once at the start.
    mAngleSpeed = ViewOf(logicObject).AngleSpeed;
    logicObject.Listen(this, &BattleActorView::OnDoBehaviorEvent, LISTEN_LEVEL);
    logicObject.Listen(this, &BattleActorView::OnStopBehaviorEvent, LISTEN_LEVEL);
    logicObject.Listen(this, &BattleActorView::OnPropertyChangeEvent, LISTEN_LEVEL);
    logicObject.Listen(this, &BattleActorView::OnHitTargetEvent, LISTEN_LEVEL);
    logicObject.Listen(this, &BattleActorView::OnSkillTriggerEvent, LISTEN_LEVEL);
    BattleObjectView::Initialize(logicObject);
}

// The cast is unchecked, so this view must be initialized with a BattleActor.
BattleActor& BattleActorView::LogicObject() const {
    return static_cast<BattleActor&>(BattleObjectView::LogicObject());
}

Material* BattleActorView::BodyMat() const {
    return CustomFields() != nullptr ? CustomFields()->Q<Material>(BODY_MATERIAL) : nullptr;
}

// Undoes the collider part of PlayDeath, so that an actor who fell can be picked again.
void BattleActorView::BattleRest() {
    if (Platform::BoxCollider* const collider = BodyCollider()) {
        collider->SetEnabled(true);
    }
}

void BattleActorView::LoadAsset() {
    const ActorViewCfg& config = ViewOf(LogicObject());
    LoadModel(config.AssetPath);
    GetNode().SetName(Name() + "|" + config.Name);
}

void BattleActorView::OnLoadComplete(const Quarn::AssetLoading::Params& result) {
    // The base fills in CustomFields, so it has to run first. The material is then copied before
    // it is tinted, or the team colour would show on every model that shares it.
    BattleObjectView::OnLoadComplete(result);
    if (CustomFields() != nullptr) {
        MakeBodyMaterialOwn();
        BodyMat()->SetColor(Material::TEAM, BattleManager::IsFriend(LogicObject().Team) ? FRIEND_COLOR : FOE_COLOR);
    }
}

void BattleActorView::MakeBodyMaterialOwn() {
    // Held by value, so it still names the original for the comparison below after the dictionary
    // entry has been replaced. Storing the copy under the same key is what makes BodyMat return
    // it.
    const Platform::AssetRef<Material> shared = CustomFields()->QAsset<Material>(BODY_MATERIAL);
    const Platform::AssetRef<Material> own = shared->Copy();
    (*CustomFields())[BODY_MATERIAL] = own;
    for (MeshRenderer* renderer : Loaded()->FindComponentsInTree<MeshRenderer>()) {
        if (renderer->SharedMaterial == shared) {
            renderer->SharedMaterial = own;
        }
    }
}

void BattleActorView::OnUpdate() {
    BattleObjectView::OnUpdate();
    // A full flash loses Delta / 0.5 per frame: with frames of 0.1 s it goes 1, 0.8, 0.6 and so
    // on, and is gone after five. The clamp ends it at exactly 0, which is still written to the
    // shader before this check stops further writes.
    if (mHitIntensity > 0) {
        SetHitIntensity(std::max(mHitIntensity - Platform::Time::Delta() / FLASH_SECONDS, 0.0F));
    }
}

void BattleActorView::SetHitIntensity(float intensity) {
    // Without a material the intensity is not stored either, so a hit taken before the model is
    // there causes no late flash.
    if (Material* const material = BodyMat()) {
        mHitIntensity = intensity;
        material->SetFloat(SHADER_HIT, intensity);
    }
}

void BattleActorView::PlayAttack() {
    // Returns before Play records the name, so unlike the other states an attack begun before the
    // model has loaded is not caught up on later.
    if (Anim() == nullptr) {
        return;
    }
    const auto& attack = LogicObject().Behavior.Get<AttackBehavior>();
    // The speed belongs to the whole controller and would carry over to other states;
    // OnStopBehaviorEvent sets it back to 1.
    Anim()->Speed = attack.AttackTimeScale.ToFloat();
    // Replay is forced because two normal attacks in a row ask for the same state, and Play would
    // ignore the second.
    Play(attack.HitDamage.IsCrit ? AnimNames::ATTACK_CRIT : AnimNames::ATTACK, true);
}

void BattleActorView::PlaySkill() {
    Play(AnimNames::SKILL);
    FXAsset::Create(CurrentSkillView(LogicObject()).StartFXAsset, *this);
}

void BattleActorView::PlayDeath() {
    Play(AnimNames::DEATH);
    if (Platform::BoxCollider* const collider = BodyCollider()) {
        collider->SetEnabled(false);
    }
    // For teams from ENEMY_TEAM upwards the skinned renderers stop casting shadows. The others
    // keep their setting, and one that cast none is not switched on.
    if (LogicObject().Team >= Battle::BattleDef::ENEMY_TEAM) {
        for (MeshRenderer* renderer : GetNode().FindComponentsInTree<MeshRenderer>()) {
            renderer->CastsShadows = renderer->CastsShadows && !renderer->IsSkinned();
        }
    }
}

void BattleActorView::OnDoBehaviorEvent(const Battle::DoBehaviorEvent& event) {
    using enum Battle::EBehaviorNames;
    // An event without a behaviour counts as None and leaves the animation as it is.
    switch (event.Behavior != nullptr ? event.Behavior->Name() : None) {
        case Idle:
        case Sleep: Play(AnimNames::IDLE); break;
        case Move:
            // A move that runs beside another main behaviour must not replace that one's
            // animation.
            if (event.IsMainBehavior) {
                Play(AnimNames::MOVE);
            }
            break;
        case Attack: PlayAttack(); break;
        case Skill: PlaySkill(); break;
        case Death: PlayDeath(); break;
        case None: break;
    }
}

void BattleActorView::OnStopBehaviorEvent(const Battle::StopBehaviorEvent& event) {
    if (Anim() != nullptr && event.Behavior->Is<AttackBehavior>()) {
        Anim()->Speed = 1;
    }
    const Battle::IBehaviorScriptable* const main = LogicObject().Behavior.CurrentMain();
    // When something else ends during a skill, such as an attack that had taken over the
    // animation, the skill's state is brought back. The check against event.Behavior leaves out
    // the skill's own end, and Play does nothing if the state is still "skill".
    if (main != nullptr && main != event.Behavior && main->Is<SkillBehavior>()) {
        Play(AnimNames::SKILL);
    }
}

void BattleActorView::OnPropertyChangeEvent(const Battle::PropertyChangeEvent& event) {
    // A drop from 100 to 80 flashes, a heal from 80 to 100 does not. A further hit during a flash
    // starts it again at full strength.
    if (event.Name == Battle::BattleProperty::EName::Hp && event.NewValue < event.OldValue) {
        SetHitIntensity(1);
    }
}

void BattleActorView::OnHitTargetEvent(const Battle::HitTargetEvent& event) {
    const auto& skill = LogicObject().Behavior.Get<SkillBehavior>();
    // Only hits that carry the running skill's own hit data get its hit effect. IsRunning is asked
    // first, so the skill data is not read when no skill runs.
    if (!skill.IsRunning() || event.Damage.HitData != skill.CurrentSkillData().HitData) {
        return;
    }
    if (BattleObjectView* const target = BattleManager::FindView(event.TargetUid.SelfUid)) {
        FXAsset::Create(CurrentSkillView(LogicObject()).HitFXAsset, *target);
    }
}

void BattleActorView::OnSkillTriggerEvent(const Battle::SkillTriggerEvent&) {
    FXAsset::Create(CurrentSkillView(LogicObject()).TriggerFXAsset, *this);
}

} // namespace Game
