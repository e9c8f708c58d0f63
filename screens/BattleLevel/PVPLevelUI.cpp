/*
 * Queues the player for an opponent and leads the match into a networked battle. Match opens a
 * waiting page and then asks for a place in the queue; from there on the server's pushes drive it.
 * SCStart names the players and is kept in mStartData, and SCBattleServer brings the address with
 * which the kept data becomes a battle. The waiting page ties these steps together: its close
 * handler cancels the match, and a push that finds no page is dropped.
 */
#include "screens/BattleLevel/PVPLevelUI.h"

#include "base/logging/FDebug.h"
#include "base/text/Utf8.h"
#include "client/battle/BattleAssets.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/net/GameNet.h"
#include "engine/EngineQuarnUtility.h"
#include "platform/scene/Delay.h"
#include "platform/ui/text/RichText.h"
#include "protocol/tables/BattleLevelCfg.h"
#include "protocol/tables/RewardPoolCfg.h"
#include "screens/BattleLevel/BattleLevelUI.h"
#include "screens/MsgBox/MsgBoxTextUI.h"
#include "screens/MsgBox/MsgBoxUI.h"
#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Quarn::Config;

constexpr int32_t WAITING_FONT_SIZE = 54;
constexpr float CANCEL_OFFER_SECONDS = 1.5F;

/// A name comes from the other player's account, which may hold anything, tags too: it is shown on one line, and as
/// the characters it is.
std::string ShownName(const Battle::BattlePlayerData& player) {
    return Platform::LiteralText(Quarn::Utf8::ReplaceControls(player.Name));
}

// Needs two players, as at() throws for fewer. OnReceiveStart builds this text before it stores
// the push, so such a push would leave mStartData as it was.
std::string VersusText(const std::vector<Battle::BattlePlayerData>& players) {
    return ShownName(players.at(0)) + " VS " + ShownName(players.at(1));
}

} // namespace

void PVPLevelUI::OnBegin() {
    Q<FUIButton>("match").AddClickHandleAsync(this, &PVPLevelUI::Match);
    GameNet& net = GameNet::Main();
    net.SetMessageReceiver<BattleProto::SCStart>({this, &PVPLevelUI::OnReceiveStart}, "PVPLevelUI.OnReceiveStart");
    net.SetMessageReceiver<BattleProto::SCBattleServer>({this, &PVPLevelUI::OnReceiveBattleServer},
                                                        "PVPLevelUI.OnReceiveBattleServer");
    ShowRewards();
}

void PVPLevelUI::OnEnd() {
    // The receivers are bound to this tab, while the connection does not belong to it, so they are
    // emptied before the tab is gone.
    GameNet::Main().SetMessageReceiver<BattleProto::SCStart>({});
    GameNet::Main().SetMessageReceiver<BattleProto::SCBattleServer>({});
}

void PVPLevelUI::ShowRewards() {
    Node& container = Q<Node>("reward container");
    Quarn::EngineQuarnUtility::ClearChilds(container);
    const uint32_t poolSid = Config<BattleLevelCfg>::Get(LEVEL_SID).RewardPool;
    for (const auto& group : Config<RewardPoolCfg>::Get(poolSid).Rewards) {
        for (const SidValueData& reward : group) {
            BattleLevelUI::Of(*this).AddItemBox(*this, container).SetData(reward.Sid, 1);
        }
    }
}

Task<> PVPLevelUI::Match() {
    // The fee is taken when the opponent is found, long before the battle could tell of a missing file.
    if (!co_await BattleAssets::Check(LEVEL_SID)) {
        co_return;
    }
    // Forgets the last match, as a sid left from it would look like an opponent already found and
    // keep the cancel button away.
    mStartData = {};
    const auto page = std::make_shared<MsgBoxTextUI>(Lang::Get("MatchWating"));
    page->OnClose = {this, &PVPLevelUI::OnPressCancel};
    page->IsDisableClickBackground = true;
    page->FontSize = WAITING_FONT_SIZE;
    mWaitingPage = page.get();
    // The page is up before the request goes out, since both receivers ignore a push while there
    // is no waiting page.
    co_await AllModuleDefines::MsgBox().Open(page);

    if (!co_await RequestMatch()) {
        // The local pointer keeps the page object alive across the waits, so that it exists proves
        // nothing; IsEnding tells whether it is already on its way out.
        if (!page->IsEnding()) {
            page->MsgBox().CloseContent(*page);
        }
        co_return;
    }
    co_await Platform::Delay::Seconds(CANCEL_OFFER_SECONDS);
    // Cancelling is offered 1.5 s after the queue was joined, and only while nobody is found. If
    // SCStart comes after 1 s, the sid is no longer 0 and no button appears.
    if (!page->IsEnding() && mStartData.Sid == 0) {
        OfferButton("cancel");
    }
}

Task<bool> PVPLevelUI::RequestMatch() {
    const BattleProto::CSMatch request{.StartData = {LEVEL_SID, BattleLevelUI::Of(*this).ChosenRunes()}};
    try {
        co_return (co_await GameNet::Req(request).Send(true)).IsSuccess();
    } catch (const Quarn::CanceledError&) {
        // A cancelled request counts as a refusal. If the exception went on, Match would never
        // reach the line that closes the waiting page.
        co_return false;
    }
}

Task<> PVPLevelUI::CancelMatch() {
    mStartData = {};
    const BattleProto::CSMatch request{.IsCancel = true, .StartData = {.Sid = LEVEL_SID}};
    const auto reply = co_await GameNet::Req(request).Send(false);
    if (!reply.IsSuccess()) {
        // Losing the link is the only other way out of the server's queue.
        GameNet::Main().Close({});
        AllModuleDefines::MsgBox().OpenUI(Lang::Get(Quarn::EnumToString(reply.StateCode)));
    }
}

void PVPLevelUI::OnPressCancel(int32_t) {
    // A close handler cannot wait, so the cancellation runs as a task of its own. Which button was
    // pressed makes no difference.
    Tasks().Start(CancelMatch());
}

// Replaces the page's buttons by a single one. It uses mWaitingPage unchecked: Match calls it
// while it holds the page, and OnReceiveBattleServer after its own test.
void PVPLevelUI::OfferButton(std::string_view textKey) {
    mWaitingPage->Btns = {Lang::Get(textKey)};
    mWaitingPage->MsgBox().RefreshButtons();
}

void PVPLevelUI::OnReceiveStart(const BattleProto::SCStart& start) {
    if (mWaitingPage) {
        mWaitingPage->SetText(Lang::Get("ConnectBattleServer") + "\n" + VersusText(start.Players));
        mStartData = start;
    }
}

void PVPLevelUI::OnReceiveBattleServer(const BattleProto::SCBattleServer& push) {
    if (!mWaitingPage) {
        return;
    }
    // SCStart has to come first, because the battle below is built from what it left in
    // mStartData.
    FDebug::Assert(mStartData.Sid != 0 && !mStartData.Players.empty(), "a battle server was named before the match");
    if (!push.ErrorMsg.empty()) {
        mWaitingPage->SetText(Lang::Get("connectFailed") + "\n" + push.ErrorMsg);
        // From here on, closing the page logs the player out instead of cancelling the match.
        mWaitingPage->OnClose = [](int32_t) { LoginService::Logout(); };
        OfferButton("quit");
        return;
    }
    AllModuleDefines::MsgBox().CloseUI(0);
    // NetStart is given only the server's id, so the address has to be in place before it is
    // called.
    GameNet::Battle().Host = push.BattleServer.Host;
    GameNet::Battle().Port = push.BattleServer.Port;
    BattleManager::NetStart(mStartData.Sid, mStartData.Players, mStartData.SelfPlayerIndex, mStartData.Seed,
                            push.BattleServer.Id);
}

} // namespace Game
