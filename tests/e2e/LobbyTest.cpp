/*
 * Tests the home screen and the windows reached from it against a local server with a real account
 * database. A test gets its account either by changing the database and launching again, or by
 * changing it while the server is down and reconnecting; a few alter the client's own copy to
 * reach states that the server would not send. The windows are then clicked through and compared
 * with the configuration tables, the player's data or the database. Requests that get lost are
 * made by stopping the server right after the click.
 */
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "engine/Lang.h"
#include "engine/audio/Audio.h"
#include "engine/ui/InputBlocker.h"
#include "platform/graphics/Quality.h"
#include "platform/ui/elements/TextField.h"
#include "protocol/tables/ExpLvHelper.h"
#include "protocol/tables/ItemCfg.h"
#include "protocol/tables/LuckBoxCfg.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/Home/HomeUI.h"
#include "screens/MsgBox/MsgBoxUI.h"
#include "screens/MsgBox/content/MsgBoxItemsShowUI.h"
#include "screens/Screens.h"
#include "screens/boxes/CostBoxUI.h"
#include "screens/boxes/Holdings.h"
#include "screens/boxes/ItemBoxUI.h"
#include "server/LocalServer.h"
#include "server/accounts/AccountStore.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/Player.h"

namespace Game {
namespace {

using Quarn::Config;

constexpr uint32_t BISCUIT = 11;
constexpr uint32_t ROYAL_HONEY = 13;
constexpr uint32_t PURSE = 21;
constexpr uint32_t RUNE = 1201;
constexpr uint32_t HERO = 101;

const std::string CONGRATULATION = "You received";

const std::string& NameOf(uint32_t itemSid) {
    return Config<ItemCfg>::Get(itemSid).Name;
}

void Put(PlayerData& player, uint32_t sid, int32_t count) {
    player.Items.Add(sid, {.Sid = sid, .Count = count});
}

class LobbyTest : public Testing::GameFixture {
protected:
    /// Starts at home with an account that has been changed in the server's database.
    void StartWith(const std::function<void(PlayerData&)>& change) {
        // The first start logs in, which provides the id and the account to change. The running
        // client still has the old data, so the game has to be launched again to load the new.
        StartAtHome();
        ChangeAccount(LoginService::Id(), change);
        Restart();
    }

    /// The account changes while the link is down, as it does when a request's reply is lost.
    void ReconnectWith(const std::function<void(PlayerData&)>& change) {
        // Taken first, while the player is certainly still logged in.
        const int64_t id = LoginService::Id();
        StopServer();
        WaitForText("Reconnect");
        ChangeAccount(id, change);
        Reconnect();
    }

    void ChangeAccount(int64_t id, const std::function<void(PlayerData&)>& change) {
        // Opens the database beside the server, and closes it on return. The account is loaded,
        // changed and saved as a whole, so anything written to it in between would be overwritten.
        AccountStore store(Folder.PathOf("accounts.db"));
        Account account = store.Load(id);
        change(account.Player);
        store.Save(account);
    }

    void Restart() {
        Launch();
        WaitFor("HomeUI");
        Settle();
    }

    void Photograph(const std::string& name) {
        Settle();
        Screenshot(name);
    }

    void DismissBox() { Click("MsgBoxUI/background"); }

    /// The name below an item is no part of what can be clicked.
    void ClickBagItem(uint32_t sid) {
        // The nodes are collected as plain pointers, so the list has to be at rest before the
        // search.
        Settle();
        for (Node* name : FindAll("item container/name")) {
            if (name->GetComponent<Text>().String() == NameOf(sid)) {
                Click(*name->Parent()->FindChild("click"));
                return;
            }
        }
        // Ends this helper but not the test, which goes on with its next step.
        FAIL() << "the bag does not show " << NameOf(sid);
    }

    std::vector<uint32_t> ListedItems() {
        // The box opens after the server's answer and not with the click, hence the wait. If it
        // holds something other than a list of items, the cast throws.
        WaitUntil([] { return AllModuleDefines::MsgBox().IsOpen(); }, "the list of items");
        return dynamic_cast<MsgBoxItemsShowUI&>(*AllModuleDefines::MsgBox().UI()->Content).Items;
    }

    /// The request leaves, and the link fails before the server has read it.
    void ClickAndLoseTheLink(const std::string& element) {
        Settle();
        Testing::Player::Click(CenterOf(WaitFor(element)));
        // A blocked input shows that the request is out and not yet answered. Without it, stopping
        // the server would not test a lost request at all.
        ASSERT_TRUE(InputBlocker::IsActive());
        StopServer();
        // Gives the client time to notice the loss and to show whatever it would wrongly show.
        Wait(2);
        Settle();
    }

    void Reconnect() {
        // The server has to listen again before the button is clicked. Having player data
        // afterwards means that the login went through once more.
        StartServer();
        ClickText("Reconnect");
        ASSERT_NE(LoginService::PlayerData(), nullptr);
    }

    std::string FieldText(const std::string& element) { return WaitFor(element).GetComponent<TextField>().String(); }
};

TEST_F(LobbyTest, AwardsAreClaimedOneLevelAtATime) {
    StartWith([](PlayerData& player) {
        // The experience needed to leave level 2 puts the player at the start of level 3. With the
        // award of level 1 taken, those of 2 and 3 are due, and the loop claims them in that
        // order.
        player.Exp = Config<PlayerExpCfg>::Get(2).UpgradeExp;
        player.LastGetLvAward = 1;
    });
    EXPECT_EQ(TextOf("HomeUI/lv"), "Lv.3");

    for (const uint32_t lv : {2, 3}) {
        const uint32_t award = Config<PlayerExpCfg>::Get(lv).Award;
        const int32_t before = Holdings::ItemCount(award);
        EXPECT_EQ(TextOf("lv award"), "Claim!");
        Click("lv award/click");
        EXPECT_EQ(ListedItems(), std::vector{award});
        EXPECT_EQ(Holdings::ItemCount(award), before + 1);
        Photograph("home_award");
        DismissBox();
    }

    // What is not due yet only shows its page, as often as it is asked to.
    EXPECT_EQ(TextOf("lv award"), "Next level");
    for (int round = 0; round < 2; ++round) {
        Click("lv award/click");
        WaitForText(NameOf(Config<PlayerExpCfg>::Get(4).Award));
        DismissBox();
    }
    // Looking at the award of level 4 twice must not count as claiming it.
    EXPECT_EQ(LoginService::PlayerData()->LastGetLvAward, 3);
    Photograph("home_next_award");
}

TEST_F(LobbyTest, TheAwardBoxLeavesWithTheLastAward) {
    StartWith([](PlayerData& player) {
        player.Exp = ExpLvHelper::GetFullLvNeedExp<PlayerExpCfg>(0);
        // One below the last level, so that a single award is left and the box has nothing to show
        // after it.
        player.LastGetLvAward = static_cast<int32_t>(Config<PlayerExpCfg>::BottomKey()) - 1;
    });
    Click("lv award/click");
    DismissBox();
    EXPECT_FALSE(IsShown("lv award"));
    EXPECT_EQ(WaitFor("playerName/fill").GetComponent<Image>().Fill(), 1);
}

TEST_F(LobbyTest, TheHomeBoxesOpenAndTheAccountBoxLogsOut) {
    StartAtHome();
    Click("friend");
    WaitForText("功能开发中...");
    DismissBox();
    Click("about");
    WaitForText("Hexfront");
    Photograph("home_about");
    DismissBox();

    Click("playerName");
    WaitForText("id:" + std::to_string(LoginService::Id()) + "\n上次登录:");
    Photograph("home_account");
    // This button merely closes the box; logging out takes the other one.
    ClickText("OK");
    EXPECT_NE(LoginService::PlayerData(), nullptr);

    Click("playerName");
    ClickText("Log out");
    WaitFor("deng lu");
    EXPECT_FALSE(AllModuleDefines::Home().IsOpen());
    EXPECT_EQ(LoginService::Token(), "");
}

TEST_F(LobbyTest, ADrawIsPaidForAndShownOrElseRefused) {
    StartWith([](PlayerData& player) {
        // An empty bag makes the later count exact: what it holds of an item is what the draw has
        // given.
        player.Items.Clear();
        player.Gold = 0;
        // The price of the second draw and 7 more, so 7 must be left after paying. That is too
        // little for the first draw, which is refused further down.
        player.Rmb = Config<LuckBoxCfg>::Get(2).Cost.Count + 7;
    });
    Click("shop");
    Click("draw btn 2");
    Wait(0.3F);
    Screenshot("luckbox_opening");
    const std::vector<uint32_t> won = ListedItems();
    EXPECT_EQ(won.size(), Config<LuckBoxCfg>::Get(2).Count);
    for (const uint32_t sid : won) {
        // The same item can be won more than once. It is then listed as often, so its occurrences
        // are compared with the count in the bag.
        EXPECT_EQ(Holdings::ItemCount(sid), std::ranges::count(won, sid));
    }
    EXPECT_EQ(TextOf("asset info"), "0|7");
    Photograph("luckbox_winnings");
    DismissBox();

    Click("draw btn 1");
    WaitForText("You cannot afford that.");
    DismissBox();
    // A refused draw must not bring up a box of winnings later on either.
    Wait(2);
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());

    Click("reward show");
    const std::vector<uint32_t> winnable = ListedItems();
    EXPECT_EQ(std::ranges::count(winnable, 1202), 2) << "it is in both chests";
    Photograph("luckbox_rewards");
    DismissBox();
    Click("back");
    EXPECT_EQ(TextOf("assetInfo"), "0|7");
}

TEST_F(LobbyTest, TheBagFiltersItemsAndUsesThemUp) {
    StartWith([](PlayerData& player) {
        player.Gold = 0;
        player.Items.Clear();
        Put(player, PURSE, 5);
        Put(player, RUNE, 1);
    });
    const auto goldPerPurse = Config<ItemCfg>::Get(PURSE).UseActionParam2;
    Click("bag");
    Click("Rune");
    // An item held once is shown without a number. Four purses read as the number, a bar and the
    // name.
    EXPECT_EQ(TextOf("item container"), NameOf(RUNE));
    ClickBagItem(RUNE);
    WaitFor("MsgBoxUI");
    EXPECT_FALSE(ShowsText("Use"));
    DismissBox();

    Click("Consumable");
    ClickBagItem(PURSE);
    Photograph("bag_use");
    ClickText("Use One");
    EXPECT_EQ(TextOf("item container"), "4|" + NameOf(PURSE));
    EXPECT_EQ(TextOf("playerAsset/gold"), std::to_string(goldPerPurse));

    ClickBagItem(PURSE);
    ClickText("Use All");
    // One purse was used before and four now. As the gold began at 0, it comes to five times the
    // gain of one.
    EXPECT_EQ(TextOf("playerAsset/gold"), std::to_string(5 * goldPerPurse));
    EXPECT_EQ(TextOf("item container"), "");
    EXPECT_TRUE(IsShown("empty hint"));
    Photograph("bag_empty");

    // What arrives is shown, although the filter would leave it out.
    PlayerData richer = *LoginService::PlayerData();
    Put(richer, RUNE + 1, 1);
    LoginService::Get().OnSCSetValue(SetValueBatch::Between(*LoginService::PlayerData(), richer).at(0));
    Settle();
    EXPECT_EQ(TextOf("item container"), NameOf(RUNE + 1));
    EXPECT_FALSE(IsShown("empty hint"));
}

TEST_F(LobbyTest, AHeroIsFedUntilItIsFullOrTheFoodRunsOut) {
    StartWith([](PlayerData& player) {
        // The biscuits give 50 each, 150 together, and leave the hero 1250 short. A piece of honey
        // gives 500, so three are used, the last one in part, and 4 of the 7 remain.
        Put(player, BISCUIT, 3);
        Put(player, ROYAL_HONEY, 7);
        // Two and a half pieces of honey short, once it has had the biscuits.
        player.ActorExps.Add(HERO, ExpLvHelper::GetFullLvNeedExp<ActorExpCfg>(3 * 50 + 1250));
    });
    const std::string hero = Config<ActorViewCfg>::Get(HERO).Name;
    Click("bag");
    ClickBagItem(BISCUIT);
    EXPECT_EQ(TextOf("ActorBrowserUI/heading"), "Use " + NameOf(BISCUIT));
    const size_t allHeroes = FindAll("actor content/click").size();
    ClickText("Common");
    // The filter has to hide some heroes but keep the one to be fed, which is clicked next.
    EXPECT_LT(FindAll("actor content/click").size(), allHeroes);

    ClickText(hero);
    ClickText("Use One");
    EXPECT_EQ(Holdings::ItemCount(BISCUIT), 2);
    Photograph("heroes_feeding");
    ClickText("Use All");
    EXPECT_EQ(Holdings::ItemCount(BISCUIT), 0);
    // The box stays open when the food runs out, but offers no further use.
    EXPECT_TRUE(IsShown("MsgBoxUI"));
    EXPECT_FALSE(ShowsText("Use One"));
    DismissBox();
    Click("back");

    EXPECT_FALSE(ShowsText(NameOf(BISCUIT)));
    ClickBagItem(ROYAL_HONEY);
    ClickText("Common");
    ClickText(hero);
    ClickText("Use All");
    EXPECT_EQ(Holdings::ItemCount(ROYAL_HONEY), 4);
    EXPECT_FALSE(ShowsText("Use One"));
    DismissBox();
    EXPECT_NE(TextOf("actor content").find(hero + "|Max"), std::string::npos);
    Photograph("heroes_common");

    // A full hero can still be opened, but not fed.
    ClickText(hero);
    EXPECT_TRUE(IsShown("MsgBoxUI"));
    EXPECT_FALSE(ShowsText("Use One"));
}

TEST_F(LobbyTest, ACostInItemsCountsTheBag) {
    StartWith([](PlayerData& player) { Put(player, PURSE, 5); });
    HomeUI& home = *AllModuleDefines::Home().UI();
    Node& node = home.Asset->GetNode().AddChild("cost");
    auto& layout = node.AddComponent<UIAssetConfig>();
    auto& text = node.AddComponent<Text>();
    // The box looks its parts up by these names. The icon is borrowed from the award on the home
    // screen, since the node is built by hand.
    layout.Values.Add("text", &text);
    layout.Values.Add("icon", &home.LvAward->Q<Node>("icon"));
    auto& box = home.AddChild<CostBoxUI>(layout);
    // Lets the box hide its node when nothing is to be paid, as the last call here does.
    box.IsAutoActive = true;

    // Five purses against a cost of six: the text gives what is owned before what is needed, and
    // red marks the shortage. Exactly enough counts as success.
    EXPECT_FALSE(box.SetData({AssetCostData::EType::Item, 6, PURSE}).IsSuccess());
    EXPECT_EQ(text.String(), "5/6");
    EXPECT_EQ(text.Color(), Platform::Colors::RED);
    EXPECT_TRUE(box.SetData({AssetCostData::EType::Item, 5, PURSE}).IsSuccess());
    EXPECT_EQ(text.Color(), Platform::Colors::WHITE);
    box.SetData(5, 0);
    EXPECT_FALSE(node.IsActive());
}

TEST_F(LobbyTest, SettingsAreKeptForTheNextStart) {
    StartAtHome();
    Click("setting");
    EXPECT_FALSE(IsShown("battle menu item"));
    ClickText("Low");
    // The middle of the slider stands for half the volume, and the first slider found has to be
    // that of the music. The check allows 0.01, as a click lands on a whole pixel.
    ClickAt(CenterOf(WaitFor("slider")));
    Click("GameSettingUI/close");
    EXPECT_FALSE(AllModuleDefines::GameSetting().IsOpen());

    // After a new launch the settings can only come from what was stored.
    Restart();
    EXPECT_EQ(Platform::Quality::Current().Name, "Low");
    EXPECT_NEAR(Quarn::Audio::GetTemplate("Music").Volume(), 0.5F, 0.01F);
    Click("setting");
    EXPECT_TRUE(TextOf("audio container").starts_with("Music|50"));
    ASSERT_EQ(FindAll("chosen").size(), 1);
    EXPECT_EQ(WaitFor("chosen").Parent()->FindComponentInTree<Text>()->String(), "Low");
}

TEST_F(LobbyTest, FeedbackIsCheckedAndThenSent) {
    // The character takes three bytes in UTF-8, so 1024 of them are 3072 bytes. The limits
    // therefore have to count characters and not bytes.
    const auto repeated = [](int count) {
        std::string text;
        while (count-- > 0) {
            text += "好";
        }
        return text;
    };
    StartAtHome();
    Click("setting");
    const auto send = [this](const std::string& text, const std::string& contact) {
        WaitFor("fan kui nei rong").GetComponent<TextField>().SetString(text);
        WaitFor("fan kui lian xi").GetComponent<TextField>().SetString(contact);
        Click("fan kui fa song");
    };
    // Text that is nothing but white space counts as empty. The other two entries are one
    // character over their limit, and a complaint must leave the typed text in its field.
    for (const auto& [text, contact, complaint] : std::vector<std::array<std::string, 3>>{
             {" \n ", "", "反馈内容不能为空"},
             {repeated(1025), "", "内容超出1024个字"},
             {"Hello", repeated(129), "联系方式超长"},
         }) {
        send(text, contact);
        WaitForText(complaint);
        DismissBox();
        EXPECT_EQ(FieldText("fan kui nei rong"), text);
    }

    // Both texts are exactly as long as allowed, and sending them empties the fields.
    send(repeated(1024), repeated(128));
    WaitForText("Thank you");
    EXPECT_EQ(FieldText("fan kui nei rong") + FieldText("fan kui lian xi"), "");
    Database database(Folder.PathOf("accounts.db"));
    // Searches inside the stored text, so a report that holds more than the message is found too.
    // One row means that it was sent once and arrived uncut.
    auto reports = database.Query("SELECT count(*) FROM reports WHERE instr(text, ?)", repeated(1024));
    ASSERT_TRUE(reports.Next());
    EXPECT_EQ(reports.Integer(0), 1);
}

TEST_F(LobbyTest, ARequestThatIsLostCongratulatesNobody) {
    // Makes the award of level 2 due, so that the click really sends a request.
    StartWith([](PlayerData& player) { player.Exp = Config<PlayerExpCfg>::Get(1).UpgradeExp; });
    ClickAndLoseTheLink("lv award/click");
    EXPECT_FALSE(ShowsText(CONGRATULATION));
    Reconnect();
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());

    Click("shop");
    ClickAndLoseTheLink("draw btn 1");
    EXPECT_FALSE(ShowsText(CONGRATULATION));
    Reconnect();
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
    Click("back");

    Click("setting");
    TypeInto("fan kui nei rong", "Hello");
    ClickAndLoseTheLink("fan kui fa song");
    EXPECT_FALSE(ShowsText("Thank you"));
    Reconnect();
    // The feedback window reports the lost request after the reconnection, and the text stays in
    // its field to be sent again.
    WaitForText("失败 Timeout\n");
    EXPECT_EQ(FieldText("fan kui nei rong"), "Hello");
}

TEST_F(LobbyTest, OpenWindowsCatchUpAfterAReconnection) {
    StartAtHome();
    ReconnectWith([](PlayerData& player) {
        player.Exp = Config<PlayerExpCfg>::Get(1).UpgradeExp;
        player.Gold = 0;
        player.Rmb = 9;
        player.Items.Clear();
        Put(player, PURSE, 5);
        Put(player, RUNE, 1);
    });
    EXPECT_EQ(TextOf("assetInfo"), "0|9");
    EXPECT_EQ(TextOf("HomeUI/lv"), "Lv.2");
    EXPECT_EQ(TextOf("lv award"), "Claim!");

    Click("bag");
    // The bag is open during this change. It has to drop the rune and the fifth purse by itself,
    // without being opened again.
    ReconnectWith([](PlayerData& player) {
        player.Items.Clear();
        Put(player, PURSE, 4);
    });
    EXPECT_EQ(TextOf("item container"), "4|" + NameOf(PURSE));
    Click("back");

    Click("battle level");
    Click("difficulty root/4");
    ReconnectWith([](PlayerData& player) { player.Gold = 777; });
    EXPECT_TRUE(TextOf("cost").starts_with("777/")) << TextOf("cost");
}

TEST_F(LobbyTest, EveryWindowBearsTheAbsenceOfThePlayer) {
    StartAtHome();
    Click("bag");
    // Taken away while the bag is open, so its items are still listed and can be clicked. The
    // starting account has to hold a purse and a biscuit for this.
    LoginService::Get().PData.reset();

    ClickBagItem(PURSE);
    DismissBox();
    ClickBagItem(BISCUIT);
    Click("actor content/click");
    EXPECT_FALSE(ShowsText("Use One"));
    DismissBox();
    Click("back");
    // Choosing a filter builds the list anew, and without a player there is nothing to put in it.
    Click("Rune");
    EXPECT_TRUE(IsShown("empty hint"));
    Click("back");

    for (const char* window : {"bag", "shop"}) {
        Click(window);
        Click("back");
    }
    AllModuleDefines::Home().OpenUI();
    Click("lv award/click");
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
}

TEST_F(LobbyTest, TheSettingsHoldABattleStillAndCanLeaveIt) {
    StartAtHome();
    const Battle::BattlePlayerData player{.Id = LoginService::Id(), .Name = "Robin"};
    BattleManager::Start(3, {&player, 1}, 0, 1);
    WaitUntil(&BattleManager::HasStartedUp, "the battle");

    // Opened twice, it still pauses once.
    for (int round = 0; round < 2; ++round) {
        AllModuleDefines::GameSetting().OpenUI();
        Settle();
    }
    EXPECT_EQ(BattleManager::PauseUpdateCount(), 1);
    Photograph("settings_battle");

    // The amount is cut to a whole number, so 12.9 gives 12. A word, a missing amount and another
    // command give nothing.
    for (const auto& [command, gain] : std::vector<std::pair<std::string, int32_t>>{
             {"gold 500", 500}, {"gold 12.9", 12}, {"gold lots", 0}, {"gold", 0}, {"exp 5", 0}}) {
        const int32_t before = BattleManager::SelfPlayer().Gold();
        TypeInto("debug text", command);
        Click("debug sure");
        EXPECT_EQ(BattleManager::SelfPlayer().Gold() - before, gain) << command;
    }
    // The next command can follow at once.
    Testing::Player::Type(" 1");
    // The field keeps its focus and its text after a command has run, so typing goes on behind it.
    EXPECT_EQ(WaitFor("debug text").GetComponent<TextField>().String(), "exp 5 1");
    // No font of the game draws it, so the field leaves it out and says so, as every field of the window does.
    TypeInto("debug text", "gold 😀");
    WaitForText(Lang::Get("undrawableTips"));

    Click("general menu item");
    EXPECT_TRUE(IsShown("slider"));
    EXPECT_FALSE(IsShown("quit"));
    Click("battle menu item");
    Click("GameSettingUI/resume");
    EXPECT_EQ(BattleManager::PauseUpdateCount(), 0);

    AllModuleDefines::GameSetting().OpenUI();
    // Leaving from the open settings has to lift their pause as well, or the next battle would
    // stand still.
    Click("quit");
    WaitFor("HomeUI");
    EXPECT_FALSE(BattleManager::Scene());
    EXPECT_EQ(BattleManager::PauseUpdateCount(), 0);
    EXPECT_FALSE(AllModuleDefines::GameSetting().IsOpen());
    EXPECT_FALSE(AllModuleDefines::BattleUI().IsOpen());
}

TEST_F(LobbyTest, DebugGoldIsRefusedInLockstep) {
    // The options are read at the launch, so they are set before it. No opponent ever joins, which
    // holds the battle at its waiting message.
    Options.DebugBattle = {.SceneSid = 2, .PVPServerHost = "127.0.0.1", .PVPServerPort = Server().BattlePort()};
    Launch();
    WaitForText("Waiting for your opponent");
    AllModuleDefines::GameSetting().OpenUI();
    WaitFor("debug text").GetComponent<TextField>().SetString("gold 500");

    // The wait for the opponent blocks the pointer.
    const int32_t before = BattleManager::SelfPlayer().Gold();
    auto& run = WaitFor("debug sure").GetComponent<FUIButton>();
    run.OnClickHandles.Invoke(run);
    EXPECT_EQ(BattleManager::SelfPlayer().Gold(), before);
}

class LobbyScreenTest : public LobbyTest, public testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(LobbyScreenTest, EveryWindowCanBeReachedAndLeft) {
    const auto [width, height] = GetParam();
    const std::string size = "_" + std::to_string(width) + "x" + std::to_string(height);
    // Set before the game starts, so the first layout is already made for this size.
    UseScreenSize({width, height});
    StartWith([](PlayerData& player) {
        // The 80 beyond level 2 leave its bar partly filled for the picture, and an award is due.
        player.Exp = Config<PlayerExpCfg>::Get(1).UpgradeExp + 80;
        player.ActorExps.Add(HERO, 330);
        for (const auto [sid, item] : Config<ItemCfg>::GetIterator()) {
            if (item.Type != ItemCfg::EType::None) {
                // The counts run from 1 to 4, for example 11 % 4 + 1 = 4 biscuits, so the pictures
                // show items with and without a number.
                Put(player, sid, static_cast<int32_t>(sid % 4 + 1));
            }
        }
    });
    Photograph("home" + size);

    Click("bag");
    Photograph("bag" + size);
    ClickBagItem(BISCUIT);
    Photograph("heroes" + size);
    Click("back");
    Click("back");

    Click("shop");
    Photograph("luckbox" + size);
    Click("back");

    Click("setting");
    Photograph("settings" + size);
    Click("close");
    // Each window left must hand the focus back and take itself off the history; a leftover entry
    // would mean that one was not properly closed.
    EXPECT_EQ(MainUIScript::WindowFocused, AllModuleDefines::Home().UI());
    EXPECT_TRUE(MainUIScript::WindowHistories.empty());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LobbyScreenTest,
                         testing::Values(std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2400, 1080}));

} // namespace
} // namespace Game
