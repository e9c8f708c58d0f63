/*
 * Drives the client through its login window against a test server and checks where each login
 * ends: registration, first battle, home or a message box. The tests type and click on nodes found
 * by name, wait for the window or text that must follow, then compare the static state of
 * LoginService and GameNet. That state holds one player at a time, so a test copies the id or
 * token before it restarts or logs out. Waiting comes before checking, because the answers arrive
 * while the game runs on.
 */
#include <algorithm>

#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/login/LoginUtility.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "engine/Lang.h"
#include "platform/sdk/OrvanSdk.h"
#include "platform/system/Application.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/TextField.h"
#include "protocol/messages/UserProto.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/Player.h"

namespace {

using namespace Game;
using Platform::OrvanSdk;

// Has to be in Options.ConfigureIndex before the game starts. With it the login window shows
// neither the name nor the password field, and OrvanSdk decides about the login.
constexpr int32_t ORVAN_CONFIGURATION = 2;

class LoginTest : public Testing::GameFixture {
protected:
    void WaitForHome() {
        WaitUntil([] { return AllModuleDefines::Home().IsOpen(); }, "the home window");
    }

    // A first registration over an intact link ends in a battle, while a known account ends at
    // home, so the choice between the two waits is itself a check.
    void WaitForBattle() {
        WaitUntil([] { return static_cast<bool>(BattleManager::Scene()); }, "the first battle");
    }

    // Waiting for the text first makes sure that the click meets an open box, and that it is the
    // expected one.
    void DismissBox(const std::string& text) {
        WaitForText(text);
        Click("MsgBoxUI/background");
    }
};

TEST_F(LoginTest, ANewNameMakesAnAccountWhoseTokenLogsInAtTheNextStart) {
    const auto glyphOf = [this](const std::string& field) {
        return WaitFor(field + "/glyph").GetComponent<Image>().Sprite();
    };
    StartGame();
    Settle();
    Screenshot("login");
    // Taken while the login window is up, to be compared with the fields of the registration
    // window later.
    const auto nameGlyph = glyphOf("yong hu ming");
    // A name of blanks counts as no name: the box asks for one, and no connection is opened for
    // it.
    LogIn("   ");
    EXPECT_FALSE(GameNet::Main().IsConnected());
    Screenshot("message_box_text");
    DismissBox(Lang::Get("InputUsernameTips"));
    LogIn("罗宾", "");
    DismissBox(Lang::Get("LoginFailure") + "\nA new account needs a password.");

    // No font of the game draws the fox, so the name field leaves it out and says so.
    LogIn("罗宾🦊", "open sesame");
    WaitForText(Lang::Get("undrawableTips"));
    WaitFor("zhu ce");
    Screenshot("login_registration");
    EXPECT_NE(glyphOf("tel"), nameGlyph);
    EXPECT_NE(glyphOf("tel"), glyphOf("email"));
    TypeInto("email", "robin@example.org");
    Click("sure");
    WaitForBattle();
    EXPECT_TRUE(Log.Contains("[Game Response]SetUserInfo"));
    // Copied before the next start, so that the comparison below is between two logins and not of
    // a value with itself.
    const int64_t id = LoginService::Id();
    const std::string token = LoginService::Token();

    // Nobody types a name or password this time, so only the stored token can lead home.
    Launch();
    WaitForHome();
    EXPECT_EQ(LoginService::Id(), id);
    // The account has the name as the field kept it, without the fox that was typed after it.
    EXPECT_EQ(LoginService::PlayerData()->Name, "罗宾");
    EXPECT_FALSE(Log.Contains("open sesame") || Log.Contains(token));
}

TEST_F(LoginTest, AWrongPasswordIsToldAndTheRightOneGetsIn) {
    StartGame();
    EXPECT_TRUE(WaitFor("mi ma").GetComponent<TextField>().IsMasked);
    LogIn("Robin", "right");
    WaitFor("zhu ce");
    // Leaves during registration. The account and its password exist by now, as the refusal of
    // "wrong" below shows, yet no battle may start.
    LoginService::Logout();
    Settle();
    EXPECT_FALSE(BattleManager::Scene()) << "a logout is no completed login";

    LogIn("Robin", "wrong");
    DismissBox(Lang::Get("PasswordFailure"));
    EXPECT_EQ(LoginService::PlayerData(), nullptr);
    LogIn("Robin", "right");
    WaitForHome();
}

TEST_F(LoginTest, EnterLogsInOnceHoweverOftenItIsPressed) {
    // The click puts the focus on the password field. The three presses follow without a wait, so
    // the later ones come before an answer to the first.
    const auto hammerEnter = [this] {
        Click("mi ma");
        for (int press = 0; press < 3; ++press) {
            Testing::Player::Key(SDLK_RETURN);
        }
    };
    StartGame();
    hammerEnter();
    DismissBox(Lang::Get("InputUsernameTips"));
    // A second box from the extra presses would still be open here and would catch the input that
    // follows, so the test stops at once.
    ASSERT_FALSE(AllModuleDefines::MsgBox().IsOpen());

    TypeInto("yong hu ming", "Robin");
    TypeInto("mi ma", PASSWORD);
    hammerEnter();
    WaitFor("zhu ce");
    // Gives the answers to surplus logins time to arrive before the state is checked.
    Settle();
    EXPECT_TRUE(LoginUtility::IsFirstLogin());
}

TEST_F(LoginTest, AnUnreachableServerKeepsTheTokenAndARefusalClearsIt) {
    StartAsNewPlayer();
    // Replaces the good token by one that the server refuses, for the next two starts to use.
    LoginService::SetToken("stale");
    StopGame();
    StopServer();
    // The count below must see the connection attempts of the next start only.
    Log.Clear();

    StartGame();
    DismissBox(Lang::Get("connectFailed"));
    // The client tries three times before it shows the box, and each try logs one such line.
    EXPECT_EQ(std::ranges::count_if(Log.Lines(), [](const auto& line) { return line.starts_with("[Game Connect]"); }),
              3);
    EXPECT_FALSE(IsShown("auto login"));
    // No server has judged the token yet, so it stays. Below, the running server refuses the same
    // token and it is cleared.
    EXPECT_EQ(LoginService::Token(), "stale");

    StartServer();
    StartGame();
    WaitFor("MsgBoxUI/text");
    EXPECT_EQ(LoginService::Token(), "");
}

TEST_F(LoginTest, ALostServerIsOfferedAgainUntilItIsBackOrThePlayerQuits) {
    StartAtHome();
    const int64_t id = LoginService::Id();
    StopServer();
    WaitForText(Lang::Get("connectFailed"));
    EXPECT_EQ(LoginService::PlayerData(), nullptr);
    // This box offers a choice, so a click on its background must leave it open. The next step
    // needs its button.
    Click("MsgBoxUI/background");
    Screenshot("reconnect");
    // The server is still down, so this attempt fails and the offer has to come back for the click
    // after StartServer().
    ClickText(Lang::Get("reconnect"));

    StartServer();
    ClickText(Lang::Get("reconnect"));
    EXPECT_EQ(LoginService::Id(), id);
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
    EXPECT_TRUE(IsShown("HomeUI"));

    // A refused token leaves the link up, and each attempt brings exactly one box.
    LoginService::SetToken("stale");
    // Cuts the link from the client's side while the server keeps running, so reconnecting works
    // and just the token is refused.
    GameNet::Main().Close("cable pulled");
    ClickText(Lang::Get("reconnect"));
    ClickText(Lang::Get("reconnect"));
    EXPECT_EQ(FindAll("MsgBoxUI/text").size(), 1U);
    ClickText(Lang::Get("quit"));
    EXPECT_TRUE(IsShown("deng lu"));
    EXPECT_FALSE(AllModuleDefines::Home().IsOpen() || AllModuleDefines::MsgBox().IsOpen());
}

TEST_F(LoginTest, ALinkLostDuringRegistrationIsNoDeadEnd) {
    StartAsNewPlayer();
    GameNet::Main().Close("cable pulled");
    // The reason given to Close() is the text that the player reads.
    DismissBox("cable pulled");
    TypeInto("email", "robin@example.org");
    // The link is gone at this point, so getting home proves that the client connects again by
    // itself.
    Click("sure");
    WaitForHome();
    DismissBox("Timeout\n");
}

TEST_F(LoginTest, ALoginElsewhereLogsThePlayerOutAndSaysSoOverTheLoginWindow) {
    StartAtHome("Robin");
    Wait(30); // The login window's layout leaves the cache, and has to be loaded again.
    // Plays the second device: a connection of its own to the same host and port, beside the one
    // of the running game.
    GameNet elsewhere("Elsewhere", false);
    elsewhere.Host = GameNet::Main().Host;
    elsewhere.Port = GameNet::Main().Port;
    // Declared after the connection and so destroyed before it, because its tasks use that
    // connection.
    Quarn::TaskScope tasks;
    tasks.Start(elsewhere.Connect(60'000));
    // The login may be sent only once the connection stands.
    WaitUntil([&] { return tasks.IsIdle(); });
    const Quarn::ByteStream login =
        Quarn::DataSerializer::Serialize(UserProto::Login{.Username = "Robin", .Password = PASSWORD});
    tasks.Start(elsewhere.Request(CommandId<UserProto::Login>(), login.Span()));

    WaitFor("deng lu");
    Settle();
    Screenshot("forced_logout");
    EXPECT_TRUE(ShowsText(Lang::Get("logout")));
    EXPECT_EQ(LoginService::Token(), "");
    EXPECT_FALSE(AllModuleDefines::Home().IsOpen() || GameNet::Main().IsConnected());
}

TEST_F(LoginTest, ThePlatformLogsInWithoutFieldsAndOffersARetry) {
    Options.ConfigureIndex = ORVAN_CONFIGURATION;
    StopServer();
    // Refuses a single login with this code, which the box repeats after the failure text. The
    // click on the button below gets past the platform.
    OrvanSdk::RefuseNextLogin(77);
    StartGame();
    DismissBox(Lang::Get("LoginFailure") + " 77");
    Screenshot("login_platform");
    EXPECT_FALSE(IsShown("yong hu ming") || IsShown("mi ma"));

    Click("deng lu");
    // The platform agrees now, but the game server is still stopped, so the second half of the
    // login fails.
    WaitForText("falure ConnectFailure");
    StartServer();
    ClickText(Lang::Get("retry"));
    WaitForBattle();
    const int64_t id = LoginService::Id();

    Launch();
    WaitForHome();
    EXPECT_EQ(LoginService::Id(), id);

    OrvanSdk::SwitchUser();
    // PlayerData() is tested first, since it is null between the two logins, and the id must then
    // differ from the old one.
    WaitUntil([id] { return LoginService::PlayerData() && LoginService::Id() != id; }, "the other user's login");

    // A player who leaves the platform's login wants to quit, so this code ends the application
    // where another one, such as 77 above, brings a box.
    OrvanSdk::RefuseNextLogin(OrvanSdk::CODE_PLAYER_QUIT);
    LoginService::Logout();
    WaitUntil(&Platform::Application::IsQuitRequested, "the quit");
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
}

} // namespace
