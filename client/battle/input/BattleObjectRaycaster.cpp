/*
 * Picks up actors on the battlefield with the pointer and turns the gesture into commands and
 * window calls. In Update a press selects a living actor through OnPress, and later frames go to
 * OnHold, which tells a click from a drag. Target, MapPos, DownPoint and IsDragging together are
 * the state of one hold, and Clear resets them as a group. Commands name a hero by its current
 * line-up index, looked up from the uid just before they are pushed.
 */
#include "client/battle/input/BattleObjectRaycaster.h"

#include "battle/actors/BattleActor.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/HeroSellLabel.h"
#include "client/battle/IBattleWindow.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/views/BattleActorView.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/EngineQuarnUtility.h"
#include "engine/HexMapRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/BoxCollider.h"

namespace Game {
namespace {

using Battle::BattleActor;
using Platform::Input;
using Platform::Vec2;
using Platform::Vec3;
using Quarn::HexMapPos;

constexpr Vec3 SHOWN(1);
constexpr Vec3 HIDDEN(0);
constexpr float DRAG_THRESHOLD_PIXELS = 1;

bool IsResting() {
    return BattleManager::Scene()->Script->IsResting();
}

bool IsOnMap(const std::optional<HexMapPos>& tile) {
    return tile && BattleManager::Scene()->Map.IsValid(*tile);
}

/// Null until the window has begun.
IBattleWindow* FindWindow() {
    const Module& module = AllModuleDefines::BattleUI();
    return module.IsOpen() && module.UI()->Asset ? dynamic_cast<IBattleWindow*>(module.UI()) : nullptr;
}

/// The place in the local player's line-up, which changes with every sale and merge.
std::optional<int32_t> FindOwnIndex(uint32_t uid) {
    const int32_t index = BattleManager::SelfPlayer().FightingActorIndexOf(uid);
    return index >= 0 ? std::optional(index) : std::nullopt;
}

// The uid is resolved at the moment of the sale, so a hero that has left the line-up meanwhile
// sells nothing.
void Sell(uint32_t uid) {
    if (const std::optional<int32_t> index = FindOwnIndex(uid)) {
        BattleManager::PushCommand(Battle::PlayerSellActorCommand(false, BattleManager::SelfPlayerIndex(), *index));
    }
}

IBattleWindow::BoxButton SellButton(const BattleActor& hero) {
    // The box may outlast the battle, and the next one hands out the same uids.
    const auto onPress = [scene = BattleManager::Scene(), uid = hero.Uid.SelfUid] {
        if (scene) {
            Sell(uid);
        }
    };
    return {HeroSellLabel(hero.ObjectData.Sid, hero.Star), onPress};
}

} // namespace

std::optional<HexMapPos> BattleObjectRaycaster::TryScreenPosToHexMap(bool containActor, Vec2 screenPoint) {
    if (!BattleCamera::Inst) {
        return std::nullopt;
    }
    // Layers 6 and 7 give the masks 64 and 128, so a search with actors uses 192 and one for the
    // ground alone 128.
    const uint32_t mask = containActor ? ACTOR_MASK | GROUND_MASK : GROUND_MASK;
    const std::optional<Platform::RayHit> hit = CastRay(BattleCamera::Cam().ScreenPointToRay(screenPoint), mask);
    if (!hit) {
        return std::nullopt;
    }
    if (const BattleActorView* const view = BattleActorView::OfCollider(*hit->Collider)) {
        return view->LogicObject().MapPosition();
    }
    // Map coordinates lie in the x-z plane. The result isn't checked against the map's bounds, so
    // OnDragging tests it with IsOnMap.
    return BattleManager::Scene()->Map.WorldToMapPos({hit->Point.x, hit->Point.z});
}

Battle::BattleObject* BattleObjectRaycaster::FindObjectView(HexMapPos tile) {
    for (Battle::BattleObject* actor : BattleManager::Scene()->BattleTypeObjects(BattleActor::TYPE)) {
        if (actor->MapPosition() == tile) {
            return actor;
        }
    }
    return nullptr;
}

void BattleObjectRaycaster::Update() {
    // The hero has left the scene under the pointer, or was let go during a pause.
    const bool wasLetGoUnseen = HeldView() != nullptr && !Input::IsPointerDown() && !Input::WasPointerReleased();
    // HeldView is null for a bench model, so only Target's expiry ends that hold here. A release
    // seen in this frame is left to OnHold.
    if (Target.IsExpired() || wasLetGoUnseen) {
        Clear();
    }
    if (Input::WasPointerPressed() && !Quarn::EngineQuarnUtility::IsPointerOverUIObject()) {
        OnPress();
    } else if (Target) {
        OnHold();
    }
}

void BattleObjectRaycaster::Clear() {
    // A Target that was set and has since died passes this test, so that the window and tile
    // colours are reset for it too.
    if (!Target && !Target.IsExpired()) {
        return;
    }
    if (OnClearCallback) {
        // Called before Target is reset, so the callback can still see what was held.
        OnClearCallback();
    }
    if (IBattleWindow* const window = FindWindow()) {
        window->HideSellArea();
    }
    if (Target) {
        Target->SetLocalScale(SHOWN);
    }
    Target = nullptr;
    MapPos.reset();
    DownPoint = Vec2(0);
    IsDragging = false;
    BattleManager::HexMapRenderer().ResetColor();
}

BattleActorView* BattleObjectRaycaster::HeldView() const {
    return Target ? Target->FindComponent<BattleActorView>() : nullptr;
}

void BattleObjectRaycaster::OnPress() {
    Clear();
    DownPoint = Input::PointerPosition();
    const std::optional<HexMapPos> tile = TryScreenPosToHexMap(true, DownPoint);
    Battle::BattleObject* const object = tile ? FindObjectView(*tile) : nullptr;
    if (object != nullptr && object->As<BattleActor>()->Property[Battle::BattleProperty::EName::Hp] > 0) {
        MapPos = tile;
        Target = &BattleManager::ObjectViews()[object->Uid.SelfUid]->GetNode();
    }
}

void BattleObjectRaycaster::OnHold() {
    if (IsResting() && IsDragging) {
        BattleManager::HexMapRenderer().Draw();
    }
    // A release is handled before any movement, so OnDragEnd uses the tile that the last
    // OnDragging found.
    if (Input::WasPointerReleased()) {
        IsDragging ? OnDragEnd() : OnClick();
        Clear();
    } else if (IsDragging) {
        OnDragging();
    } else if (IsResting() && glm::distance(Input::PointerPosition(), DownPoint) >= DRAG_THRESHOLD_PIXELS) {
        // Distance is measured from the press, not from the last frame: after a press at (100,
        // 100), the pointer at (100, 101) starts a drag.
        IsDragging = true;
        OnDragStart();
        // OnDragStart clears the hold for a hero that isn't the local player's, and OnDragging
        // needs a Target.
        if (Target) {
            OnDragging();
        }
    }
}

void BattleObjectRaycaster::OnDragStart() {
    const BattleActorView* const view = HeldView();
    if (view == nullptr) {
        return;
    }
    const BattleActor& actor = view->LogicObject();
    if (!FindOwnIndex(actor.Uid.SelfUid)) {
        Clear();
    } else if (IBattleWindow* const window = FindWindow()) {
        window->ShowSellArea(actor.ObjectData.Sid, actor.Star);
    }
}

void BattleObjectRaycaster::OnDragging() {
    if (!IsResting()) {
        Clear();
        return;
    }
    Quarn::HexMapRenderer& tiles = BattleManager::HexMapRenderer();
    // MapPos still holds the previous tile, or the hero's own from the press, so its mark is taken
    // back before the new one is set.
    if (IsOnMap(MapPos)) {
        tiles.SetColor(*MapPos, Platform::Colors::WHITE);
    }
    // Actors are left out of the ray, or the dragged body could give its own tile instead of the
    // one under the pointer.
    MapPos = TryScreenPosToHexMap(false, Input::PointerPosition());
    if (!IsOnMap(MapPos)) {
        Target->SetLocalScale(HIDDEN);
        return;
    }
    const Quarn::HexMap& map = BattleManager::Scene()->Map;
    const Quarn::FVector2 centre = map.MapToWorldPos(*MapPos);
    // A hero from the field may go onto another, to swap with it.
    const bool hasRoom = HeldView() != nullptr || map[*MapPos] == Battle::BattleObject::FREE_TILE;
    // A held hero gets green on occupied tiles too; a bench model over an occupied tile gets red
    // and is hidden.
    tiles.SetColor(*MapPos, hasRoom ? Platform::Colors::GREEN : Platform::Colors::RED);
    Target->SetPosition({centre.X, 0, centre.Y});
    Target->SetLocalScale(hasRoom ? SHOWN : HIDDEN);
}

void BattleObjectRaycaster::OnDragEnd() {
    const BattleActorView* const view = HeldView();
    IBattleWindow* const window = FindWindow();
    if (view == nullptr || window == nullptr) {
        return;
    }
    const uint32_t uid = view->LogicObject().Uid.SelfUid;
    // Hiding the area also answers whether to sell; if so, no move is sent.
    if (window->HideSellArea()) {
        Sell(uid);
    } else if (const std::optional<int32_t> index = FindOwnIndex(uid); index && MapPos) {
        window->PlayDropSound();
        BattleManager::PushCommand(Battle::PlayerActorSetPosCommand(BattleManager::SelfPlayerIndex(), *index, *MapPos));
    }
}

void BattleObjectRaycaster::OnClick() {
    const BattleActorView* const view = HeldView();
    IBattleWindow* const window = FindWindow();
    if (view == nullptr || window == nullptr) {
        return;
    }
    const BattleActor& actor = view->LogicObject();
    const uint32_t uid = actor.Uid.SelfUid;
    // Outside a rest, or for a hero not in the local line-up, the box opens with an empty button.
    const bool canSell = IsResting() && BattleManager::SelfPlayer().FightingActorUids.Contains(uid);
    window->OpenActorBox(actor.ObjectData.Sid, uid, canSell ? SellButton(actor) : IBattleWindow::BoxButton());
}

} // namespace Game
