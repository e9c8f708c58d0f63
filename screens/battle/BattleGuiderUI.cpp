/*
 * Runs the scripted tutorial on top of a first-login battle. OnBegin finds the layout's parts and
 * starts Guide, a coroutine that alternates WaitUntil with ActiveNext: a wait lasts until the
 * present tip is gone and the next condition holds, then the battle is paused and the next tip
 * shown. OnClick resumes the battle and removes the tip that was read. Alongside this, OnRefresh
 * rewrites the shop's offers.
 */
#include "screens/battle/BattleGuiderUI.h"

#include <algorithm>

#include "battle/events/BattleEvents.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/login/LoginUtility.h"
#include "platform/scene/Delay.h"
#include "platform/sdk/Analytics.h"
#include "platform/tween/TweenAnimation.h"
#include "screens/Screens.h"
#include "screens/battle/BattleUI.h"
#include "screens/battle/shops/BattleActorShopProductUI.h"
#include "screens/battle/shops/BattleActorShopUI.h"

namespace Game {
namespace {

using Offer = decltype(Battle::BattlePlayerActorShop::Products);

constexpr uint32_t BRAM = 101;
constexpr uint32_t WICK = 102;
constexpr uint32_t LILY = 103;
constexpr uint32_t RUSK = 104;
constexpr uint32_t PIP = 105;

constexpr Offer FIRST_OFFER{RUSK, PIP, RUSK, RUSK};
/// For the first refresh from the second round on, and for the next from the third round on.
constexpr std::array<Offer, 2> LATER_OFFERS{{{RUSK, RUSK, RUSK, PIP}, {RUSK, RUSK, LILY, WICK}}};

constexpr int32_t HEROES_TO_CUT_REST = 2;
constexpr int32_t CUT_REST_SECONDS = 5;
constexpr int32_t REFRESH_TIP_ROUND = 1;
constexpr int32_t GOLD_TIP_ROUND = 2;
/// Ahead of the shop's panel, which is to draw the changed offer.
constexpr int32_t REFRESH_LEVEL = 100;
constexpr std::string_view DEFEAT_HINT = "建议重新尝试，胜利可得两件开局神装！";

// Needs a present scene. WaitUntil checks for one in each frame before it tries a condition that
// calls this.
Battle::SceneScript& Rounds() {
    return *BattleManager::Scene()->Script;
}

bool IsFirstRestSettled() {
    return Rounds().RestTimeout <= CUT_REST_SECONDS ||
           BattleManager::SelfPlayer().FightingActors.Count() >= HEROES_TO_CUT_REST;
}

} // namespace

// The background stays empty when OnBegin leaves early, and the answer is then false.
bool BattleGuiderUI::IsTipShown() const {
    return mBg && mBg->IsEnabled();
}

void BattleGuiderUI::OnBegin() {
    if (!LoginUtility::IsFirstLogin()) {
        return;
    }
    // From here on it no longer looks like the first login, so the next battle has no tutorial.
    ++LoginService::PlayerData()->LastLoginTime;

    Node& root = Asset->GetNode();
    mBg = &root.GetComponent<Image>();
    Asset->Q("content", mContent);
    Asset->Q("tips", mTips);
    root.SetActive(true);
    root.GetComponent<FUIClickable>().AddClickHandleVoid({this, &BattleGuiderUI::OnClick});
    Tasks().Start(Guide());
    EventAutoRemoveListener().Listen(BattleManager::SelfPlayer(), this, &BattleGuiderUI::OnRefresh, REFRESH_LEVEL);
    EventAutoRemoveListener().Listen(*BattleManager::Scene(), this, &BattleGuiderUI::OnGameOver);
}

Task<> BattleGuiderUI::Guide() {
    // Starting up draws an offer, which would replace ours.
    co_await WaitUntil(&BattleManager::HasStartedUp);
    OfferFirstHeroes();
    ActiveNext();

    // The second tip waits for the first item in the shop's bag.
    co_await WaitUntil([this] { return !BattleUI::Of(*this).ActorShopUI->BagItems.empty(); });
    ActiveNext();

    co_await WaitUntil(&IsFirstRestSettled);
    // Only ever shortens the rest: 20 seconds left become 5, while 3 stay 3.
    Rounds().RestTimeout = std::min(Rounds().RestTimeout, CUT_REST_SECONDS);

    co_await WaitUntil([] { return Rounds().RoundIndex >= REFRESH_TIP_ROUND; });
    ActiveNext();

    co_await WaitUntil([] { return Rounds().RoundIndex >= GOLD_TIP_ROUND; });
    Battle::BattlePlayer& player = BattleManager::SelfPlayer();
    // Half of the present gold on top: 20 becomes 30.
    player.AddGold(player.Gold() / 2);
    ActiveNext();

    Platform::Analytics::ReportGuideFinished(std::to_string(LoginService::Id()), "BattleGuiderUI");
}

// At least one frame passes even if the condition already holds. While a tip is shown the
// condition is not evaluated at all.
Task<> BattleGuiderUI::WaitUntil(std::function<bool()> condition) {
    // Held weakly, and from the start of the wait, so that the disappearance of this very battle
    // is noticed even if another has begun.
    const Weak<Battle::BattleScene> scene = BattleManager::Scene();
    do {
        co_await Platform::Delay::NextFrame();
        if (!scene || scene->Script->IsOver()) {
            // Guide does not catch this, so the remaining tips are dropped along with the wait.
            throw Quarn::CanceledError();
        }
    } while (IsTipShown() || !condition());
}

void BattleGuiderUI::OfferFirstHeroes() {
    BattleManager::SelfPlayer().ActorShop.Products = FIRST_OFFER;
    // The offer was assigned directly, past the shop's own refresh, so each product is redrawn by
    // hand.
    for (const auto& product : BattleUI::Of(*this).ActorShopUI->Products) {
        product->Refresh();
    }
}

void BattleGuiderUI::ActiveNext() {
    BattleManager::Pause();
    mBg->SetEnabled(true);
    mTips->GetNode().SetActive(true);
    mTips->Restart();
    mContent->Child(0).SetActive(true);
}

void BattleGuiderUI::OnClick() {
    if (mTips->IsPlaying()) {
        return;
    }
    BattleManager::SetPauseUpdateCount(0);
    if (mContent->ChildCount() == 0) {
        Asset->GetNode().Destroy();
        return;
    }
    mBg->SetEnabled(false);
    mTips->GetNode().SetActive(false);
    // At once: the next tip may be due in this very frame.
    mContent->Child(0).DestroyNow();
}

void BattleGuiderUI::OnRefresh(const Battle::PlayerActorShopRefreshEvent&) {
    Offer& offer = BattleManager::SelfPlayer().ActorShop.Products;
    // With the mark at 0, a refresh at round index 0 fails 0 > 0 and takes the other branch. At
    // index 1 it gets the first prepared offer and the mark becomes 1; a second refresh in that
    // round fails 1 > 1.
    if (mRefreshMark < std::ssize(LATER_OFFERS) && Rounds().RoundIndex > mRefreshMark) {
        offer = LATER_OFFERS[mRefreshMark++];
    } else {
        // Otherwise the drawn offer stays, except that each RUSK in it becomes a BRAM.
        std::ranges::replace(offer, RUSK, BRAM);
    }
}

void BattleGuiderUI::OnGameOver(const Battle::BattleGameOverEvent& event) {
    if (event.VictoryTeam != BattleManager::SelfPlayer().Data.Team) {
        AllModuleDefines::MsgBox().OpenUI(std::string(DEFEAT_HINT));
    }
}

} // namespace Game
