/*
 * Keeps the hero offer and the bench in step with the local player. Enabling starts the event
 * listeners and then redraws everything, which makes up for events missed while disabled;
 * disabling drops the listeners and calls off drags. Clicks only push commands, and the display
 * changes when the player's events come back. All bench changes go through `ShowOnBench` and
 * `RemoveFromBench`, which keep `BagItems` and the layout nodes together.
 */
#include "screens/battle/shops/BattleActorShopUI.h"

#include "base/math/Arithmetic.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "platform/tween/Tweens.h"
#include "screens/PanelSound.h"
#include "screens/Screens.h"
#include "screens/battle/BattleBasicInfoUI.h"
#include "screens/battle/BattleUI.h"
#include "screens/battle/shops/BattleActorShopProductUI.h"
#include "screens/boxes/CostBoxUI.h"
#include "screens/boxes/QualityFrames.h"

namespace Game {
namespace {

using Battle::BattleSettings;

constexpr float LEAVE_SECONDS = 0.2F;

/// Moves a new bench item up to the first one of its hero.
void JoinItsKind(Node& item, uint32_t sid) {
    // The name must be set first, since the search goes by it. With items 5, 8 and a new 5, the
    // new one moves to index 0; if no other 5 exists, the search finds the new item itself and it
    // stays where it is.
    item.SetName(std::to_string(sid));
    item.SetSiblingIndex(item.Parent()->FindChild(item.Name())->SiblingIndex());
}

} // namespace

void BattleActorShopUI::RefreshData() {
    RefreshPrice();
    RefreshOdds();
    for (const auto& product : Products) {
        product->Refresh();
    }
}

void BattleActorShopUI::OnBegin() {
    BattleShopTrayUI::OnBegin();
    RefreshCost = &AddChild<CostBoxUI>(QUI("refresh cost"), false);
    Q<FUIButton>("refresh").AddClickHandleVoid({this, &BattleActorShopUI::OnClickRefresh});
    for (const auto& slot : Q<Node>("products").Children()) {
        auto& product = AddChild<BattleActorShopProductUI>(slot->GetComponent<UIAssetConfig>());
        // The place in the layout is the slot number that the buy command sends, so reordering the
        // nodes changes which product a slot shows and buys.
        product.ProductIndex = slot->SiblingIndex();
        Products.emplace_back(&product);
    }
}

void BattleActorShopUI::OnEnable() {
    BattleShopTrayUI::OnEnable();
    if (!BattleManager::Scene()) {
        return;
    }
    Battle::BattlePlayer& player = BattleManager::SelfPlayer();
    Quarn::FEventAutoRemoveListener& listener = EventAutoRemoveListener();
    listener.Listen(player, this, &BattleActorShopUI::OnLevelChange);
    listener.Listen(player, this, &BattleActorShopUI::OnShopRefresh);
    listener.Listen(player, this, &BattleActorShopUI::OnShopBuy);
    listener.Listen(player, this, &BattleActorShopUI::OnBagAdd);
    listener.Listen(player, this, &BattleActorShopUI::OnBagRemove);
    listener.Listen(player, this, &BattleActorShopUI::OnGoldChange);
    // The listeners were off until now, so both the offer and the bench may be out of date.
    RefreshData();
    SynchronizeBench();
}

void BattleActorShopUI::OnDisable() {
    BattleShopTrayUI::OnDisable();
    EventAutoRemoveListener().Dispose();
    // A drag must not go on once the tray is disabled. The items themselves stay, and
    // `SynchronizeBench` compares them with the bag on the next enabling.
    for (auto& [index, item] : BagItems) {
        item.ClearDraging();
    }
}

bool BattleActorShopUI::IsInTheWay() const {
    return BattleManager::Raycaster().Target != nullptr;
}

// No single event tells of all that the hints depend on: the purse, the bench and the line-up.
void BattleActorShopUI::OnUpdate() {
    for (const auto& product : Products) {
        product->RefreshHints();
    }
    Q<Node>("bench empty").SetActive(BagItems.empty());
    Q<Node>("drag hint").SetActive(!BagItems.empty() && BattleManager::Scene()->Script->IsResting());
}

void BattleActorShopUI::RefreshPrice() {
    RefreshCost->SetData(BattleManager::SelfPlayer().Gold(), BattleSettings::G().ActorShopRefreshPrice);
}

void BattleActorShopUI::RefreshOdds() {
    // The table is indexed by player level, and `at` throws for a level that it does not cover.
    // Each position in the row is a quality.
    const std::vector<int32_t>& percentages =
        BattleSettings::G().LevelActorShopRefreshQualityWeights.at(BattleManager::SelfPlayer().Level());
    std::string odds;
    for (int32_t quality = 0; quality < std::ssize(percentages); ++quality) {
        // A float percentage cut to a whole one, which falls just short of a few weights: 53 reads 52.
        const int32_t shown = Quarn::TruncateToInt(static_cast<float>(percentages[quality]) / 100.0F * 100.0F);
        odds += QualityFrames::QualityName(quality) + ":" + std::to_string(shown) + "% ";
    }
    Q<Text>("oddstips").SetString(odds);
}

// Touches only slots that differ from the bag, so unchanged items keep their nodes. A bag entry
// with sid 0 is an empty slot. If slot 2 shows a hero with star 1 and the bag now has it with star
// 2, `ShowOnBench` runs for that slot alone.
void BattleActorShopUI::SynchronizeBench() {
    const auto& heroes = BattleManager::SelfPlayer().ActorBag.Items;
    for (int32_t index = 0; index < std::ssize(heroes); ++index) {
        const auto shown = BagItems.find(index);
        if (heroes[index].Sid == 0) {
            RemoveFromBench(index);
        } else if (shown == BagItems.end() || shown->second.Hero() != heroes[index]) {
            ShowOnBench(index, heroes[index]);
        }
    }
}

void BattleActorShopUI::ShowOnBench(int32_t index, Battle::BattlePlayerActorBagItem hero) {
    // Another hero in the slot needs a new item, while a mere change of star keeps the present one
    // and goes on to `SetStar`.
    if (const auto shown = BagItems.find(index); shown != BagItems.end() && shown->second.Hero().Sid != hero.Sid) {
        RemoveFromBench(index);
    }
    if (!BagItems.contains(index)) {
        UIAssetConfig& layout = QUI("bagItem").Instantiate(Q<Node>("bagContent"));
        // The item is built inside the map, because its const and reference members rule out
        // assigning it later. Map entries also stay at their address when others come or go.
        BagItems.try_emplace(index, BattleUI::Of(*this), layout, index).first->second.Initialize(hero.Sid);
        JoinItsKind(layout.GetNode(), hero.Sid);
    }
    BagItems.at(index).SetStar(hero.Star);
}

// The slot is free as soon as the entry is erased, while its node lives on for the shrinking. A
// new hero can therefore appear in the same slot before the old picture is gone.
void BattleActorShopUI::RemoveFromBench(int32_t index) {
    const auto shown = BagItems.find(index);
    if (shown == BagItems.end()) {
        return;
    }
    // A merge can take the very hero that is being dragged.
    shown->second.ClearDraging();
    // Taken before the erase, which destroys the item that leads to the node.
    Node& layout = shown->second.Asset->GetNode();
    BagItems.erase(shown);

    Tweens::Scale(layout, 0, LEAVE_SECONDS).OnComplete([&layout] { layout.Destroy(); });
    // The node stays for another 0.2 seconds without its item, so it must not take clicks or drags
    // in that time.
    for (Graphic* graphic : layout.FindComponentsInTree<Graphic>()) {
        graphic->SetCatchesPointer(false);
    }
}

void BattleActorShopUI::OnClickRefresh() {
    if (BattleUI::Of(*this).BasicInfoUI->CheckGold(BattleSettings::G().ActorShopRefreshPrice)) {
        BattleManager::PushCommand(Battle::PlayerActorShopRefreshCommand(BattleManager::SelfPlayerIndex()));
    }
}

void BattleActorShopUI::OnShopRefresh(const Battle::PlayerActorShopRefreshEvent&) {
    PlayPanelSound(*this, "shuffle sound");
    for (const auto& product : Products) {
        // Only starts the turn; each product draws its new hero when a loop of it completes.
        product->AnimRefresh();
    }
}

void BattleActorShopUI::OnShopBuy(const Battle::PlayerActorShopBuyEvent& event) {
    PlayPanelSound(*this, "coin sound");
    Products.at(event.ActorIndex)->Refresh();
}

void BattleActorShopUI::OnBagAdd(const Battle::PlayerActorBagAddEvent& event) {
    ShowOnBench(event.Index, event.Item);
    // A hero that arrives with star 1 makes no merge sound; one with star 2 does.
    if (event.Item.Star > 1) {
        PlayPanelSound(*this, "merge sound");
    }
}

} // namespace Game
