/*
 * Runs one slot of the hero offer: it draws the offered hero on a child card, shows hints about
 * it, and sends the command to buy it. A new offer is not drawn directly: `AnimRefresh` restarts
 * the turning animations, and their finished loop calls `Refresh`. Until then the card still holds
 * the old sid, so buying compares the shown hero with the offered one.
 */
#include "screens/battle/shops/BattleActorShopProductUI.h"

#include <algorithm>

#include "battle/players/BattlePlayer.h"
#include "battle/players/BattlePrices.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "platform/tween/TweenAnimation.h"
#include "screens/MsgBox/content/MsgBoxActorUI.h"
#include "screens/Screens.h"
#include "screens/battle/BattleBasicInfoUI.h"
#include "screens/battle/BattleUI.h"
#include "screens/battle/shops/BattleActorCardUI.h"

namespace Game {
namespace {

using Battle::BattleActorCompoFinder;

// Compares the two lists by composition sid alone: lists with sids 1, 4 and 4, 6 share 4. A hero
// without a list shares nothing.
bool ShareComposition(uint32_t firstSid, uint32_t secondSid) {
    const auto* const first = BattleActorCompoFinder::ActorCompos().Find(firstSid);
    const auto* const second = BattleActorCompoFinder::ActorCompos().Find(secondSid);
    const auto sidOf = &BattleActorCompoFinder::CompoData::CompoSid;
    return first != nullptr && second != nullptr &&
           std::ranges::find_first_of(*first, *second, {}, sidOf, sidOf) != first->end();
}

// A hero fits when the player already has the same one, or one with a common composition, in the
// line-up or on the bench.
bool FitsOwnHeroes(uint32_t sid) {
    const auto fits = [sid](const auto& own) { return own.Sid == sid || ShareComposition(own.Sid, sid); };
    const Battle::BattlePlayer& player = BattleManager::SelfPlayer();
    return std::any_of(player.FightingActors.begin(), player.FightingActors.end(), fits) ||
           std::ranges::any_of(player.ActorBag.Items, fits);
}

} // namespace

void BattleActorShopProductUI::Refresh() {
    // This is called at the end of a loop as well as directly. With 1 completed loop it draws;
    // with 2 and the turn still playing it leaves the card alone. It needs at least one animation,
    // since `at(0)` throws on an empty list.
    const Tween& turn = Anims.at(0)->GetTween();
    if (!BattleManager::Scene() || (turn.IsPlaying() && turn.CompletedLoops() > 1)) {
        return;
    }
    const uint32_t sid = OfferedSid();
    Q<Node>("sold").SetActive(sid == 0);
    // A sold slot keeps its last hero on the card under the sold mark.
    if (sid != 0) {
        Q<Text>("price").SetString(std::to_string(Battle::BattlePrices::Hero(sid)));
        mCard->P.ActorSid = sid;
        mCard->RefreshData();
    }
    RefreshHints();
}

void BattleActorShopProductUI::RefreshHints() {
    const uint32_t sid = mCard->P.ActorSid;
    // The card's sid alone does not prove an offer, because it outlives the sale; the sold mark
    // decides.
    const bool isOnSale = sid != 0 && !Q<Node>("sold").IsActive();
    Q<Node>("tips").SetActive(isOnSale && FitsOwnHeroes(sid));
    Q<Node>("too dear").SetActive(isOnSale && BattleManager::SelfPlayer().Gold() < Battle::BattlePrices::Hero(sid));
}

void BattleActorShopProductUI::AnimRefresh() {
    for (const auto& animation : Anims) {
        animation->Restart();
    }
}

void BattleActorShopProductUI::OnBegin() {
    Q<FUIClickable>("buy").AddClickHandleVoid({this, &BattleActorShopProductUI::OnClickBuy});
    // The card starts with sid 0 and so draws nothing until the first `Refresh`.
    const BattleActorCardUI::Params card{.OnClick = {this, &BattleActorShopProductUI::OpenInfo}};
    mCard = &AddChild<BattleActorCardUI>(QUI("card"), card, true);
    for (TweenAnimation* animation : Asset->GetNode().FindComponents<TweenAnimation>()) {
        animation->GetTween().OnLoopComplete(Handler<>(this, &BattleActorShopProductUI::Refresh));
        Anims.emplace_back(animation);
    }
}

uint32_t BattleActorShopProductUI::OfferedSid() const {
    return BattleManager::Scene() ? BattleManager::SelfPlayer().ActorShop.Products.at(ProductIndex) : 0;
}

// If the page was opened for hero 7 and the slot now offers 9, `Buy(7)` does nothing. Otherwise it
// only pushes a command; the slot is not marked as sold here.
void BattleActorShopProductUI::Buy(uint32_t shownSid) {
    const uint32_t sid = OfferedSid();
    if (sid != 0 && sid == shownSid && BattleUI::Of(*this).BasicInfoUI->CheckGold(Battle::BattlePrices::Hero(sid))) {
        BattleManager::PushCommand(Battle::PlayerActorShopBuyCommand(BattleManager::SelfPlayerIndex(), ProductIndex));
    }
}

void BattleActorShopProductUI::OnClickBuy() {
    Buy(mCard->P.ActorSid);
}

void BattleActorShopProductUI::OpenInfo(FUIClickable&) {
    const uint32_t sid = mCard->P.ActorSid;
    if (sid == 0) {
        return;
    }
    const auto page = std::make_shared<MsgBoxActorUI>(sid);
    page->Btns = {Lang::Get("buy")};
    // The page can outlast this slot, hence the weak pointer. The sid is copied because the card
    // may turn to another hero while the page is open.
    page->OnClose = [self = Weak<BattleActorShopProductUI>(this), sid](int32_t) {
        if (self) {
            self->Buy(sid);
        }
    };
    AllModuleDefines::MsgBox().OpenUI(page);
}

} // namespace Game
