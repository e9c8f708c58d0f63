/*
 * Draws a pooled bar over an actor's head. Initialize finds the parts once; each use then goes
 * from Activate, which clears what the last actor left and listens to the new one, through Update,
 * which places and fills the bar, to Deactivate, which hides it and drops the listeners. Equipment
 * changes arrive as events, while hit points, mana and stars are read anew in Update.
 */
#include "screens/battle/BattleHUDUI.h"

#include "battle/actors/BattleActor.h"
#include "battle/events/BattleEvents.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattleSettings.h"
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/views/BattleActorView.h"
#include "engine/ui/FUIAtlasImage.h"
#include "platform/tween/Tweens.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/Screens.h"
#include "screens/battle/BattleUI.h"
#include "screens/battle/ShareOf.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using EName = Battle::BattleProperty::EName;
using Platform::Vec3;
using Quarn::Config;

constexpr float STAR_UP_SCALE = 8;
constexpr float STAR_UP_SECONDS = 0.5F;

} // namespace

BattleHUDUI& BattleHUDUI::Initialize() {
    Asset->GetNode().SetActive(true);
    Asset->Q("HpEnemy", HpUI_Enemy);
    Asset->Q("HpTeam", HpUI_Team);
    Asset->Q("Mp", MpUI);

    Node& container = Q<Node>("equipment container");
    auto& first = container.Child(0).GetComponent<FUIAtlasImage>();
    for (int32_t slot = 0; slot < Battle::BattleSettings::G().ActorEquipmentCount; ++slot) {
        // Slot 0 takes the icon that the layout already has, and the rest are clones of it: a
        // count of 3 makes two clones.
        EquipmentItems.emplace_back(slot == 0 ? &first : &Platform::Clone(first, container));
    }
    return *this;
}

void BattleHUDUI::Activate() {
    Battle::BattleActor& actor = FollowTarget->LogicObject();
    const bool isOwn = actor.Team == BattleManager::SelfPlayer().Data.Team;
    mHpUI = isOwn ? HpUI_Team : HpUI_Enemy;
    HpUI_Team->GetNode().SetActive(isOwn);
    HpUI_Enemy->GetNode().SetActive(!isOwn);
    Q<Text>("name").SetString(Config<ActorViewCfg>::Get(actor.ObjectData.Sid).Name);

    // An absent count makes the next ShowStar skip its animation, and completing the tween keeps
    // the last actor's swell from running on over this one.
    mStar.reset();
    Tweens::Complete(Q<Node>("star"));
    const std::vector<uint32_t>& worn = actor.Equipment.Items;
    for (size_t slot = 0; slot < EquipmentItems.size(); ++slot) {
        // Slots beyond the worn items get 0, which hides the icon that the last actor may have
        // left there.
        ShowEquipment(slot, slot < worn.size() ? worn[slot] : 0);
    }

    EventAutoRemoveListener().Listen(actor, this, &BattleHUDUI::OnEquipEvent);
    EventAutoRemoveListener().Listen(actor, this, &BattleHUDUI::OnUnequipEvent);
    // Comes last because it fills the bar chosen above and compares the star count that was just
    // reset.
    Update();
}

void BattleHUDUI::Deactivate() {
    SetIsActive(false);
    EventAutoRemoveListener().Dispose();
}

void BattleHUDUI::Update() {
    // Without a camera nothing can be placed, so the bar stays as it was until there is one again.
    if (!BattleCamera::Inst) {
        return;
    }
    const Battle::BattleActor& actor = FollowTarget->LogicObject();
    const std::optional<Vec3> head = FollowTarget->HUDPoint();
    const bool isViewHidden = FollowTarget->GetNode().LocalScale().x == 0;
    // Hides the bar when there is no point to hang it on, when the view is scaled to nothing, or
    // when the actor has no hit points left.
    if (!head || isViewHidden || actor.Property[EName::Hp] <= 0) {
        SetIsActive(false);
        return;
    }

    const BattleUI& window = BattleUI::Of(*this);
    const std::optional<Platform::Vec2> point = window.ToWindowPoint(*head);
    SetIsActive(point.has_value());
    if (point) {
        // A point outside the window switches the node off but leaves its scale at 1, so IsActive
        // still answers true. Only a missing point scales the bar away.
        Asset->GetNode().SetActive(window.Contains(*point));
        Asset->GetNode().SetLocalPosition(Vec3(*point, 0));
    }

    mHpUI->SetFill(ShareOf(actor.Property[EName::Hp], actor.Property[EName::HpMax]));
    MpUI->SetFill(ShareOf(actor.Property[EName::Mp], actor.Property[EName::MpMax]));
    // An absent count differs from every number, so the first update after Activate always draws
    // the stars.
    if (mStar != actor.Star) {
        ShowStar(actor.Star);
    }
}

bool BattleHUDUI::IsActive() const {
    return Asset->GetNode().LocalScale().x != 0;
}

void BattleHUDUI::SetIsActive(bool isActive) {
    Asset->GetNode().SetLocalScale(Vec3(isActive ? 1.0F : 0.0F));
}

void BattleHUDUI::ShowStar(uint8_t star) {
    Node& marks = Q<Node>("star");
    // Only a change from a known count swells, not the first showing.
    if (mStar) {
        Tweens::Scale(marks, 1, STAR_UP_SECONDS).From(STAR_UP_SCALE).SetEase(Platform::EEase::OutBack);
    }
    mStar = star;
    for (int mark = 0; mark < marks.ChildCount(); ++mark) {
        // Each child stands for one whole count: 2 stars turn on the second child alone, and 0
        // turns on none.
        marks.Child(mark).SetActive(star == mark + 1);
    }
}

void BattleHUDUI::ShowEquipment(size_t slot, uint32_t sid) {
    // Throws when the slot lies beyond the icons that Initialize made.
    FUIAtlasImage& icon = *EquipmentItems.at(slot);
    icon.GetNode().SetActive(sid != 0);
    if (sid != 0) {
        icon.SetSpriteFromName(Config<ItemCfg>::Get(sid).Icon);
    }
}

void BattleHUDUI::OnEquipEvent(const Battle::ActorEquipEvent& event) {
    ShowEquipment(event.EquipIndex, event.Sid);
}

void BattleHUDUI::OnUnequipEvent(const Battle::ActorUnequipEvent& event) {
    ShowEquipment(event.EquipIndex, 0);
}

} // namespace Game
