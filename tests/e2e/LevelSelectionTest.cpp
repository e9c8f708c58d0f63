/*
 * Drives the window in which a level and its runes are chosen, from the home screen to a started
 * battle or a refused one. Most tests click through the window against a local server; what the
 * server would send at an awkward moment is pushed straight into the client's receivers instead,
 * and a real second player is queued over a link of its own. Results are read from the texts on
 * screen, the stored runes, the player's data and the battle's state.
 */
#include "base/text/IgnoreCase.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "battle/scene/BattleSceneData.h"
#include "client/battle/BattleAssets.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "client/services/PlayerPrefsEx.h"
#include "engine/Lang.h"
#include "engine/ui/InputBlocker.h"
#include "platform/scene/Node.h"
#include "protocol/account/PlayerData.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/UserProto.h"
#include "protocol/tables/BattleLevelCfg.h"
#include "protocol/tables/ItemCfg.h"
#include "screens/BattleLevel/BattleLevelUI.h"
#include "screens/BattleLevel/PVPLevelUI.h"
#include "serialization/configuration/Config.h"
#include "server/LocalServer.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/NetLoop.h"
#include "tests/support/Player.h"

namespace {

using namespace Game;
using Runes = std::vector<uint32_t>;

// The chooser offers 1201 first to the starting account. This is a second rune, which a test adds
// to the bag or writes straight into a slot.
constexpr uint32_t OTHER_RUNE = 1203;
constexpr uint32_t NORMAL_LEVEL = 4;

class LevelSelectionTest : public Testing::GameFixture {
protected:
    void OpenWindow() {
        StartAtHome();
        Click("battle level");
    }

    void StartMatching() {
        OpenWindow();
        Click("types/duel");
        Click("match");
    }

    void ClickRuneSlot(int slot) { Click(WaitFor("rune container").Child(slot)); }

    void ChooseFirstRune() {
        Click("ItemChooser/content/click");
        Click("buttons/button 0");
    }

    /// The server is gone before it has read the request that the click sends.
    void ClickAndLoseTheServer(const std::string& button) {
        // Nothing may wait between the click and the stop, or the server could still answer. What
        // was pending before is therefore settled first.
        Settle();
        Testing::Player::Click(WaitFor(button));
        StopServer();
    }

    /// As if the server had sent it.
    template <class Record>
    void Push(const Record& record) {
        // The record is turned into bytes and given to the receiver of its command, so it is
        // decoded as a real message would be. A command without a receiver makes at() throw.
        const Quarn::ByteStream bytes = Quarn::DataSerializer::Serialize(record);
        GameNet::Main().MessageReceivers.at(CommandId<Record>())->Invoke(bytes.Span(), false);
        Settle();
    }

    void PushOpponent() {
        Push(BattleProto::SCStart{.Sid = PVPLevelUI::LEVEL_SID, .Players = {{.Name = "Robin"}, {.Name = "Wren"}}});
    }

    /// Puts a second player into the server's queue.
    void QueueRival(Quarn::TcpNetClient& link) {
        // Waits for a task of the rival's link. The link is updated at each check, so that it gets
        // on while the test waits; the outcome has to outlive the wait, as isDone refers to it.
        const auto await = [&]<class T>(Task<T> task) {
            const Testing::Outcome<T> outcome(std::move(task));
            const auto isDone = [&] {
                link.Update(0);
                return outcome.IsDone();
            };
            WaitUntil(isDone, "the rival");
        };
        const auto ask = [&]<class Request>(const Request& request) {
            await(link.Request(CommandId<Request>(), Quarn::DataSerializer::Serialize(request)));
        };
        link.UseReceiveQueue();
        // Each step is awaited before the next: the link is up before the login is sent, and the
        // login is answered before the match is asked for. On return the request for the match has
        // been answered too, so the rival is ahead of whoever asks later.
        await(link.Connect("127.0.0.1", Server().Port(), 60'000));
        link.StartReceive();
        ask(UserProto::Login{.Username = "Wren", .Password = PASSWORD});
        ask(BattleProto::CSMatch{.StartData = {.Sid = PVPLevelUI::LEVEL_SID}});
    }

    // The window has to be open, as the pointer is dereferenced unchecked.
    static BattleLevelUI& Window() { return *AllModuleDefines::BattleLevel().UI(); }
    static std::string StoredRunes() { return PlayerPrefsEx::GetLocalString("RunesGeneralLevelUI"); }
};

TEST_F(LevelSelectionTest, EveryTabShowsOnEveryShapeOfScreen) {
    OpenWindow();
    for (const glm::ivec2 size : {glm::ivec2(1280, 720), {1024, 768}, {2400, 1080}}) {
        UseScreenSize(size);
        for (const std::string tab : {"endless", "duel", "expeditions"}) {
            Click("types/" + tab);
            Wait(0.5F);
            Screenshot("levels_" + tab + "_" + std::to_string(size.x));
            // The endless tab shows neither button, so both checks expect false there.
            EXPECT_EQ(IsShown("match"), tab == "duel");
            EXPECT_EQ(IsShown("start"), tab == "expeditions");
        }
    }
    Click("BattleLevelUI/back");
    EXPECT_FALSE(AllModuleDefines::BattleLevel().IsOpen());
}

TEST_F(LevelSelectionTest, TheFeeIsCaptionedWithWhatItIsPaidIn) {
    OpenWindow();
    UseScreenSize({1024, 768});
    const std::pair<uint32_t, uint32_t> levels[] = {
        {3, ItemSidDefine::Gold}, {NORMAL_LEVEL, ItemSidDefine::Gold}, {5, ItemSidDefine::Rmb}};
    for (const auto& [level, currency] : levels) {
        Click("difficulty root/" + std::to_string(level));
        const std::string name = Quarn::ToLowerAscii(Quarn::Config<ItemCfg>::Get(currency).Name);
        EXPECT_NE(Quarn::ToLowerAscii(TextOf("fee label")).find(name), std::string::npos) << "level " << level;
    }
    Wait(0.5F);
    Screenshot("levels_fee_in_sunstones");
}

TEST_F(LevelSelectionTest, ALevelStartsWithTheChosenRuneAndIsPaidFor) {
    OpenWindow();
    // Five slots are stored, joined by commas, with 0 for an empty one. ChosenRunes leaves the
    // empty ones out, which is why it equals an empty list below.
    EXPECT_EQ(StoredRunes(), "0,0,0,0,0");
    ClickRuneSlot(0);
    Screenshot("page_chooser");
    Click("ItemChooser/content/click");
    // Closing the item's page without confirming must leave the slot as it was.
    Click("ItemShow/close");
    EXPECT_EQ(Window().ChosenRunes(), Runes{});
    ChooseFirstRune();
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
    EXPECT_EQ(StoredRunes(), "1201,0,0,0,0");

    Click("types/duel");
    EXPECT_EQ(Window().ChosenRunes(), Runes{});
    Click("types/expeditions");
    Click("difficulty root/4");
    Wait(0.5F);
    Screenshot("levels_rune_chosen");
    // Read before the click, because starting the level takes the fee.
    const int32_t gold = LoginService::PlayerData()->Gold;
    Click("start");

    WaitUntil(&BattleManager::HasStartedUp, "the battle");
    const auto& scene = Quarn::Config<Battle::BattleSceneData>::Get(NORMAL_LEVEL);
    // The sum is what the scene gives without a rune, so anything above it comes from the rune.
    EXPECT_GT(BattleManager::SelfPlayer().Gold(), scene.InitialGold + scene.AddGold) << "the rune of plenty";
    EXPECT_EQ(LoginService::PlayerData()->Gold, gold - Quarn::Config<BattleLevelCfg>::Get(NORMAL_LEVEL).Cost.Count);
    EXPECT_FALSE(AllModuleDefines::BattleLevel().IsOpen());
}

TEST_F(LevelSelectionTest, SlotsFollowThePlayersLevelAndBag) {
    StartAtHome();
    PlayerData& player = *LoginService::PlayerData();
    // Experience, bag and stored runes are set before the window opens, since it tidies the stored
    // text when it opens: "x" and 1204 are dropped, the others move up, and 10 falls off behind
    // the fifth slot, which leaves 1201,0,7,8,9.
    player.Exp = 150;
    player.Items.Add(OTHER_RUNE, {.Sid = OTHER_RUNE, .Count = 1});
    PlayerPrefsEx::SetLocalString("RunesGeneralLevelUI", "1201,x,1204,0,7,8,9,10");
    Click("battle level");
    EXPECT_EQ(StoredRunes(), "1201,0,7,8,9");
    EXPECT_EQ(TextOf("rune container"), "Lv.3|Lv.4|Lv.5");

    // Slots 0 and 1 are open at level 2 and the other three bear the level they need, so slot 3
    // asks for level 4.
    ClickRuneSlot(3);
    EXPECT_TRUE(ShowsText(Lang::Get("LvLimitUnlockTips", 2, 4)));
    Screenshot("levels_locked_slot");
    Click("MsgBoxUI/background");

    ClickRuneSlot(0);
    ClickText("Switch");
    // The rune already in the slot is not offered again, so the added one is the single choice and
    // also the first.
    EXPECT_EQ(FindAll("ItemChooser/content/click").size(), 1U);
    ChooseFirstRune();
    EXPECT_EQ(Window().Runes.at(0), OTHER_RUNE);
}

TEST_F(LevelSelectionTest, NoBattleStartsWithoutTheGoldOrWithoutAnAnswer) {
    OpenWindow();
    // Level 4 has to cost more than this, and level 3 no more, or the second start would never
    // reach the server.
    LoginService::PlayerData()->Gold = 60;
    Click("difficulty root/4");
    Click("start");
    EXPECT_EQ(TextOf("pages"), Lang::Get("CostFailure"));
    Click("MsgBoxUI/background");

    Click("difficulty root/3");
    ClickAndLoseTheServer("start");
    WaitForText(Lang::Get("connectFailed"));
    EXPECT_FALSE(BattleManager::Scene());
}

TEST_F(LevelSelectionTest, ACancelledMatchIgnoresLatePushesAndTheNextOneFindsItsRival) {
    StartMatching();
    // A click beside the box must not close it while the search goes on.
    Click("MsgBoxUI/background");
    EXPECT_EQ(TextOf("pages"), Lang::Get("MatchWating"));
    WaitForText(Lang::Get("cancel"));
    Screenshot("levels_matching");
    ClickText(Lang::Get("cancel"));

    // Both messages together would lead into a battle if the cancelled search still listened.
    PushOpponent();
    Push(BattleProto::SCBattleServer{.BattleServer = {1, "127.0.0.1", Server().BattlePort()}});
    EXPECT_FALSE(BattleManager::Scene());
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());

    // The rival is only still waiting if the server has heard of the cancel.
    Quarn::TcpNetClient rival;
    QueueRival(rival);
    Settle();
    Testing::Player::Click(WaitFor("match"));
    WaitUntil(&BattleManager::HasStartedUp, "the battle");
    // The rival was queued first and has index 0, which leaves 1 for this player.
    EXPECT_EQ(BattleManager::SelfPlayerIndex(), 1);
    EXPECT_NE(BattleManager::Net(), nullptr);
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
    rival.Close({});
}

TEST_F(LevelSelectionTest, AFailedMatchRequestLeavesNoWaitingBox) {
    OpenWindow();
    Click("types/duel");
    // Goes past the chooser, so it is the server that has to refuse the rune.
    Window().Runes[0] = OTHER_RUNE;
    Click("match");
    EXPECT_TRUE(ShowsText("server error " + Lang::Get("NotFound")));
    Click("MsgBoxUI/background");
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());

    ClickAndLoseTheServer("match");
    WaitForText(Lang::Get("connectFailed"));
    // The server has to be back before reconnect is clicked. The search that was lost must not
    // show its waiting box again afterwards.
    StartServer();
    ClickText(Lang::Get("reconnect"));
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
}

// Whatever else blocks the input meanwhile, and ends, must not end the check's block.
TEST_F(LevelSelectionTest, TheInputStaysBlockedWhileALevelChecksItsBattlesFiles) {
    StartAtHome();
    const Testing::Outcome<bool> check(BattleAssets::Check(NORMAL_LEVEL));
    // If the files were there at once, the two blocks would not overlap and the test would prove
    // nothing.
    ASSERT_FALSE(check.IsDone()) << "the files load over frames";
    const Battle::BattlePlayerData player{.Id = LoginService::Id(), .Name = "Robin"};
    BattleManager::Start(NORMAL_LEVEL, {&player, 1}, 0, 1);
    EXPECT_TRUE(InputBlocker::IsActive());

    WaitUntil([&] { return check.IsDone(); }, "the check");
    EXPECT_EQ(check.Value, true);
    WaitUntil(&BattleManager::HasStartedUp, "the battle");
    // Both the check and the start of the battle have ended, so no block may be left over.
    EXPECT_FALSE(InputBlocker::IsActive());
}

TEST_F(LevelSelectionTest, AMatchWithoutABattleServerCanOnlyBeQuit) {
    StartMatching();
    PushOpponent();
    Wait(2);
    EXPECT_EQ(TextOf("pages"), Lang::Get("ConnectBattleServer") + "\nRobin VS Wren");
    Screenshot("levels_match_found");

    Push(BattleProto::SCBattleServer{.ErrorMsg = "No room is free."});
    Screenshot("levels_match_failed");
    ClickText(Lang::Get("quit"));
    EXPECT_EQ(LoginService::PlayerData(), nullptr);
    EXPECT_TRUE(AllModuleDefines::Login().IsOpen());
}

TEST_F(LevelSelectionTest, TheRivalsNameShowsOnOneLineWhateverItHolds) {
    StartMatching();
    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after four characters. The three control characters come out as three replacement
    // characters, so the line is not broken.
    const std::string name("Wr\r\n\0en", 7);
    Push(BattleProto::SCStart{.Sid = PVPLevelUI::LEVEL_SID, .Players = {{.Name = "Robin"}, {.Name = name}}});
    EXPECT_EQ(TextOf("pages"), Lang::Get("ConnectBattleServer") + "\nRobin VS Wr\uFFFD\uFFFD\uFFFDen");
}

TEST_F(LevelSelectionTest, NamesShowTheTagsThatTheyHoldAsCharacters) {
    StartMatching();
    Push(BattleProto::SCStart{.Sid = PVPLevelUI::LEVEL_SID,
                              .Players = {{.Name = "<size=200>X"}, {.Name = "<#00000000>Bob</color>"}}});
    // Read as drawn, not as set: a tag taken for markup would be missing from this text.
    const std::string drawn = DrawnTextOf("pages");
    EXPECT_TRUE(drawn.ends_with("\n<size=200>X VS <#00000000>Bob</color>")) << drawn;
    Screenshot("levels_match_tagged_names");
}

} // namespace
