/*
 * Builds the battle window and routes the scene's events to its overlays. Beginning the window
 * creates the panels, sets up the two pools, subscribes to the scene and then fills the panels
 * that can be refreshed. From then on events take bars and numbers out of the pools, and the timed
 * Update moves them and gives them back when they are done. The overlays belong to the pools and
 * are not added as children, so Update has to drive them.
 */
#include "screens/battle/BattleUI.h"

#include "base/math/Arithmetic.h"
#include "battle/actors/BattleActor.h"
#include "battle/events/BattleEvents.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/rounds/PVPSceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/views/BattleActorView.h"
#include "engine/EngineTimer.h"
#include "platform/ui/Rect.h"
#include "screens/MsgBox/content/MsgBoxBattleSceneActorUI.h"
#include "screens/PanelSound.h"
#include "screens/Screens.h"
#include "screens/battle/BattleBasicInfoUI.h"
#include "screens/battle/BattleComposUI.h"
#include "screens/battle/BattleGuiderUI.h"
#include "screens/battle/BattleHUDUI.h"
#include "screens/battle/BattleHitValueTipsUI.h"
#include "screens/battle/BattleOverUI.h"
#include "screens/battle/BattlePVPUI.h"
#include "screens/battle/BattleRestUI.h"
#include "screens/battle/BattleStatisticUI.h"
#include "screens/battle/shops/BattleActorSellUI.h"
#include "screens/battle/shops/BattleActorShopUI.h"
#include "screens/battle/shops/BattleItemShopUI.h"

namespace Game {
namespace {

using Platform::Vec2;
using Platform::Vec3;

constexpr std::string_view HUD_TEMPLATE = "HUD";
constexpr std::string_view HIT_VALUE_TEMPLATE = "HitValueTips";
constexpr int64_t SMALLEST_SHOWN_CHANGE = 10;

/// Absent for a change that is too small to show, and for an object that has no place for one.
std::optional<Vec3> FindNumberPoint(uint32_t uid, int64_t hpChange) {
    const BattleObjectView* const view = BattleManager::FindView(uid);
    // A change of 9 is dropped and one of 10 is shown, whether loss or gain. The 64-bit parameter
    // lets even the lowest 32-bit value be negated without overflow.
    if (view == nullptr || std::abs(hpChange) < SMALLEST_SHOWN_CHANGE) {
        return std::nullopt;
    }
    return view->HitValueTipsPoint();
}

} // namespace

BattleUI::BattleUI() = default;
// Defined here because the header only declares the overlay types, and destroying the pools needs
// them complete.
BattleUI::~BattleUI() = default;

UIAssetConfig& BattleUI::InstantiateUI(const UIAssetConfig& layout) {
    return layout.Instantiate(*layout.GetNode().Parent());
}

std::optional<Vec2> BattleUI::ToWindowPoint(Vec3 worldPoint) const {
    if (!BattleCamera::Inst) {
        return std::nullopt;
    }
    const Vec3 screenPoint = BattleCamera::Cam().WorldToScreenPoint(worldPoint);
    // A point behind the camera still projects to screen coordinates, so its depth has to rule it
    // out.
    const bool isAhead = screenPoint.z > 0;
    return isAhead ? Asset->RectTransform().ScreenToLocal(Vec2(screenPoint)) : std::nullopt;
}

bool BattleUI::Contains(Vec2 windowPoint) const {
    return Asset->RectTransform().LocalBox().Contains(windowPoint);
}

void BattleUI::ShowSellArea(uint32_t actorSid, uint8_t star) {
    ActorSellUI->EnableWithSetData(actorSid, star);
}

bool BattleUI::HideSellArea() {
    return ActorSellUI->DisableWithCheckInSellArea();
}

void BattleUI::PlayDropSound() {
    PlayPanelSound(*this, "drop actor sound");
}

void BattleUI::OpenActorBox(uint32_t actorSid, uint32_t actorUid, BoxButton button) {
    const auto page = std::make_shared<MsgBoxBattleSceneActorUI>(actorSid, actorUid);
    // Without a label the page gets neither a button nor a close handler from here.
    if (!button.Label.empty()) {
        page->Btns = {std::move(button.Label)};
        page->OnClose = [onPress = std::move(button.OnPress)](int32_t) { onPress(); };
    }
    AllModuleDefines::MsgBox().OpenUI(page);
}

// The order matters: the pools must have their factories before an added object asks for a bar,
// and every panel must exist before the first RefreshData, since panels reach each other through
// this window.
void BattleUI::OnBegin() {
    ClearAllUI();
    AddPanels();
    SetUpPools();
    Q<FUIButton>("setting").AddClickHandleVoid([] { AllModuleDefines::GameSetting().OpenUI(); });
    // Update has to be removed in OnEnd with the same object and method, or the timer would go on
    // calling a window that has ended.
    EngineTimer::Add({this, &BattleUI::Update}, 0, EngineTimer::FOREVER);

    Battle::BattleScene& scene = *BattleManager::Scene();
    scene.Listen(this, &BattleUI::OnAddObjectEvent);
    scene.Listen(this, &BattleUI::OnHitTarget);
    scene.Listen(this, &BattleUI::OnPropChangeEvent);

    for (UIScript* child : Children) {
        // Panels without the interface are skipped, so a new panel opts in by implementing it.
        if (auto* const panel = dynamic_cast<IBattleUIRefreshable*>(child)) {
            panel->RefreshData();
        }
    }
}

void BattleUI::OnEnd() {
    MainUIScript::OnEnd();
    EngineTimer::Remove({this, &BattleUI::Update});
}

void BattleUI::AddPanels() {
    StatisticUI = &AddChild<BattleStatisticUI>(QUI("statistic"));
    ComposUI = &AddChild<BattleComposUI>(QUI("compos"));
    RestUI = &AddChild<BattleRestUI>(QUI("rest"));
    BasicInfoUI = &AddChild<BattleBasicInfoUI>(QUI("basicInfo"));
    ItemShopUI = &AddChild<BattleItemShopUI>(QUI("item shop"));
    ActorShopUI = &AddChild<BattleActorShopUI>(QUI("actor shop"));
    ActorSellUI = &AddChild<BattleActorSellUI>(QUI("actor sell"));
    GuiderUI = &AddChild<BattleGuiderUI>(QUI("guider"));
    AddChild<BattleOverUI>(QUI("over"));

    // The pointer cast gives null for any other script. A duel then gets the strip with both
    // players, and other battles open the actor shop at once.
    if (dynamic_cast<Battle::PVPSceneScript*>(BattleManager::Scene()->Script.get()) != nullptr) {
        AddChild<BattlePVPUI>(QUI("pvp").Instantiate(Q<Node>("addition content")));
    } else {
        ActorShopUI->Enable(true);
    }
}

void BattleUI::SetUpPools() {
    // The templates stay hidden and serve only as originals for the copies.
    Q<Node>(HUD_TEMPLATE).SetActive(false);
    Q<Node>(HIT_VALUE_TEMPLATE).SetActive(false);
    // The factory captures this, which holds because the pool is a member and goes with the
    // window.
    HUDPool.CustomInstance = [this] { return NewOverlay<BattleHUDUI>(HUD_TEMPLATE); };
    HitValueTipsPool.CustomInstance = [this] { return NewOverlay<BattleHitValueTipsUI>(HIT_VALUE_TEMPLATE); };
}

template <class Overlay>
std::unique_ptr<Overlay> BattleUI::NewOverlay(std::string_view templateName) {
    auto overlay = std::make_unique<Overlay>();
    overlay->Asset = &InstantiateUI(QUI(templateName));
    // Parent and Root are set by hand, as AddChild is not used here. They come before Initialize
    // so that the overlay can already find its window through Of.
    overlay->Parent = this;
    overlay->Root = this;
    overlay->Initialize();
    return overlay;
}

void BattleUI::Update() {
    for (BattleHUDUI& bar : HUDPool) {
        // The target is gone once its view no longer exists, so the bar is hidden before it
        // returns to the pool for another actor.
        if (bar.FollowTarget) {
            bar.Update();
        } else {
            bar.Deactivate();
            HUDPool.Release(bar);
        }
    }
    for (BattleHitValueTipsUI& number : HitValueTipsPool) {
        // A number answers false when it has run its course, and its slot is then free for the
        // next hit.
        if (!number.Update()) {
            HitValueTipsPool.Release(number);
        }
    }
}

void BattleUI::OnAddObjectEvent(const Battle::AddObjectEvent& event) {
    // The controller listens at a higher level, so it has made the view already.
    if (auto* const view = dynamic_cast<BattleActorView*>(BattleManager::FindView(event.Target->Uid.SelfUid))) {
        // Only actor views get a bar; for other objects the cast gives null.
        BattleHUDUI& bar = HUDPool.Create();
        bar.FollowTarget = view;
        bar.Activate();
    }
}

void BattleUI::OnHitTarget(const Battle::HitTargetEvent& event) {
    if (const auto point = FindNumberPoint(event.TargetUid.SelfUid, event.Damage.Value)) {
        HitValueTipsPool.Create().PlayHit(*point, event.Damage);
    }
}

void BattleUI::OnPropChangeEvent(FEvent& dispatcher, const Battle::PropertyChangeEvent& event) {
    // OnHitTarget already shows a number for a hit, so the life change that the hit causes is left
    // out here. What remains is life that changes in other ways.
    const bool isShownAsHit = event.Caller == Battle::BattleHitUtility::CALLER;
    if (event.Name != Battle::BattleProperty::EName::Hp || isShownAsHit) {
        return;
    }
    // The event does not say whose property changed; the dispatcher does.
    const auto* const object = dynamic_cast<const Battle::BattleObject*>(&dispatcher);
    if (object == nullptr) {
        return;
    }
    // New minus old keeps the sign: 100 to 70 gives -30, and 70 to 100 gives 30.
    const int32_t change = Quarn::WrapSub(event.NewValue, event.OldValue);
    if (const auto point = FindNumberPoint(object->Uid.SelfUid, change)) {
        HitValueTipsPool.Create().Play(*point, change);
    }
}

} // namespace Game
