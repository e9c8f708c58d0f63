/*
 * Runs the game client against a server inside the test, which sends whatever reply a test has
 * stored or closes the link instead. The server is updated from the client's frame loop, so
 * replies, pushes and closed links arrive while the test lets frames pass. On this basis the tests
 * cover refusals, lost links, login and reconnection, pushed messages, stored preferences and the
 * reporting of errors. Reply and HangsUp are read when a request is answered, so a test sets them
 * before the action they are meant for.
 */
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "client/services/PlayerPrefsEx.h"
#include "engine/Lang.h"
#include "engine/ui/InputBlocker.h"
#include "platform/scene/FrameLoop.h"
#include "protocol/messages/FeedbackProto.h"
#include "protocol/messages/NetUtility.h"
#include "serialization/net/TcpNetServer.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/NetLoop.h"

namespace {

using namespace Game;
using Quarn::DataSerializer;
using Quarn::NetPayload;
using Testing::Outcome;

/// A server that answers whatever a test tells it to, which the real one never would.
class ScriptedServer : public Quarn::TcpNetServer {
public:
    // Sent for requests until it is changed. An empty payload counts as success without data.
    NetPayload Reply;
    bool HangsUp = false;
    std::vector<std::string> ErrorReports;

    // Port 0 lets the system choose a free port, which the fixture then asks for.
    ScriptedServer() : TcpNetServer(0, 1, "127.0.0.1") {}

    // The newest link. At least one client must have connected, since back() on an empty list is
    // undefined.
    Quarn::NetClient& Peer() const { return *Clients().back(); }

    /// A hook of the frame loop, on the wall clock.
    void Serve() { Update(); }

private:
    std::shared_ptr<Quarn::TcpNetClient> CreateNewClient(std::shared_ptr<Quarn::TcpSocket> socket) override {
        const auto peer = TcpNetServer::CreateNewClient(std::move(socket));
        // Messages of the new link go to Answer, so no handlers of a real server are involved.
        peer->UseReceiveQueue().OnReceiveDataHandler = [this](int32_t cmd, std::span<const uint8_t> payload,
                                                              bool isRequest) {
            return Answer(cmd, payload, isRequest);
        };
        return peer;
    }

    // An error report is recorded before the link may be closed, so it counts even when the server
    // hangs up. A message that expects no answer gets an empty payload.
    Task<NetPayload> Answer(int32_t cmd, std::span<const uint8_t> payload, bool isRequest) {
        if (cmd == CommandId<FeedbackProto::RecordException>()) {
            FeedbackProto::RecordException report;
            DataSerializer::Deserialize(report, payload);
            ErrorReports.push_back(report.Text);
        }
        if (HangsUp) {
            Peer().Close();
        }
        co_return isRequest ? Reply : NetPayload();
    }
};

class ConnectionTest : public Testing::GameFixture {
protected:
    ScriptedServer Remote;

    // The port has to be in the options before the game starts, because the client connects to it
    // at login.
    ConnectionTest() {
        Options.ServerPort = Remote.Port();
        Start();
    }

    // Can be called again within a test for a fresh client; the server and its state stay as they
    // are.
    void Start() {
        StartGame();
        Platform::FrameLoop::AddHook(Platform::EFramePhase::Input, {&Remote, &ScriptedServer::Serve});
    }

    /// The registration panel stays open, so no other window takes part.
    void LogInAs(int64_t id) {
        Remote.Reply = NetUtility::ResponseResult(ENetStateCode::Success, std::optional(PlayerData{._id = id}), "");
        LogIn("Robin");
        // Cleared after the login is through, so that later requests get an empty reply and not
        // the player's data again.
        Remote.Reply.clear();
    }

    // Returns no value if the flow was ended before the caller got a result. Input must be blocked
    // while the request is under way.
    std::optional<NetResultData<>> Ask(bool isMustSuccess) {
        const Outcome outcome(GameNet::Req(PlayerProto::CSGetLvAward{}).Send(isMustSuccess));
        EXPECT_TRUE(InputBlocker::IsActive());
        Settle();
        return outcome.Value;
    }
};

TEST_F(ConnectionTest, ARefusalEndsOnlyAFlowThatMustSucceedAndALostLinkAnswersTimeout) {
    LogInAs(1);
    EXPECT_TRUE(Ask(true).value().IsSuccess()) << "an empty reply";
    EXPECT_TRUE(Log.Contains("[Game  Request]CSGetLvAward size:4"));
    EXPECT_TRUE(Log.Contains("[Game Response]CSGetLvAward size:0 State:Success"));

    Remote.Reply = NetUtility::ResponseResult(ENetStateCode::NotFound, "no such award");
    // A flow that need not succeed gets the code itself and shows no box. The same refusal ends a
    // flow that must succeed, and the box then gives the server's reason.
    EXPECT_EQ(Ask(false).value().StateCode, ENetStateCode::NotFound);
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
    EXPECT_FALSE(Ask(true).has_value());
    EXPECT_EQ(TextOf("MsgBoxUI/text"), "server error " + Lang::Get("NotFound") + "\nno such award");
    Click("MsgBoxUI/background");

    Remote.HangsUp = true;
    // A lost link is different from a refusal: even a flow that must succeed goes on, with a
    // Timeout as its result.
    EXPECT_EQ(Ask(true).value().ToString(), "Timeout|CSGetLvAwardremote close");
    EXPECT_EQ(TextOf("MsgBoxUI/text"), "remote close") << "the close handler's box, and no other";
}

TEST_F(ConnectionTest, ASuccessWithoutAnAccountIsNoLogin) {
    // The reply is still empty here, so the state is Success but no player data comes with it.
    LogIn("Robin");
    EXPECT_EQ(TextOf("MsgBoxUI/text"), Lang::Get("LoginFailure"));
    EXPECT_EQ(LoginService::PlayerData(), nullptr);
}

TEST_F(ConnectionTest, ALinkThatNobodyLoggedInOverClosesWithoutABoxAndTheNextLoginConnectsAnew) {
    Remote.Reply = NetUtility::ResponseResult(ENetStateCode::PasswordFailure);
    LogIn("Robin");
    EXPECT_EQ(TextOf("MsgBoxUI/text"), Lang::Get("PasswordFailure"));
    Click("MsgBoxUI/background");
    Remote.Peer().Close();
    Settle();
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen()) << "the server closes a link that waits after a refusal";

    // The old link is gone, so this login passes only if the client opens a new one.
    LogInAs(1);
    EXPECT_EQ(LoginService::Id(), 1);
}

TEST_F(ConnectionTest, AFailedReloginIsOfferedAgainWhetherTheServerAnswersOrHangsUp) {
    Remote.Reply =
        NetUtility::ResponseResult(ENetStateCode::Success, std::optional(PlayerData{._id = 1, .LastLoginTime = 1}), "");
    LogIn("Robin");
    WaitFor("HomeUI");
    // Set before the link is closed, so that the attempt to log in again is answered with a
    // failure.
    Remote.Reply = NetUtility::ResponseResult(ENetStateCode::Timeout);
    Remote.Peer().Close();

    ClickText(Lang::Get("reconnect"));
    ASSERT_TRUE(Log.Contains("State:Timeout"));
    EXPECT_TRUE(ShowsText(Lang::Get("connectFailed")));

    // Nobody is logged in over the link, so its close brings no box of its own.
    Remote.HangsUp = true;
    // The button can be clicked a second time only because the first failure brought the offer
    // back.
    ClickText(Lang::Get("reconnect"));
    ASSERT_FALSE(GameNet::Main().IsConnected());
    EXPECT_TRUE(ShowsText(Lang::Get("connectFailed")));
}

struct ChangeLog {
    std::vector<std::string> Fields;

    void OnChange(const PlayerDataChangeEvent& change) { Fields.push_back(change.FieldName); }
};

TEST_F(ConnectionTest, PushesReachTheirReceiverUntilItIsRemoved) {
    LogInAs(1);
    ChangeLog changes;
    // Declared after changes and so destroyed before it, which ends the listening while its
    // receiver still exists.
    Quarn::FEventAutoRemoveListener listens;
    listens.Listen(AllModuleDefines::Login(), &changes, &ChangeLog::OnChange);
    const NetPayload notice = DataSerializer::Serialize(PlayerProto::MsgBox{"Maintenance at dusk"}).ToArray();

    // The batch holds just the field that differs between the two records. It is sent ahead of the
    // message box, so Gold is in place once the text shows.
    Remote.Peer().Send(CommandId(SetValueBatch::NAME), SetValueBatch::Between({}, {.Gold = 70}).front());
    Remote.Peer().Send(CommandId<PlayerProto::MsgBox>(), notice);
    WaitForText("Maintenance at dusk");
    EXPECT_EQ(LoginService::PlayerData()->Gold, 70);
    EXPECT_EQ(changes.Fields, std::vector<std::string>{"Gold"});
    EXPECT_TRUE(Log.Contains("[Game Receive Msg]: LoginService.OnSCMsgBox cmd:"));

    // A null receiver ends the delivery, and the next push of this kind leaves a warning in the
    // log.
    GameNet::Main().SetMessageReceiver<PlayerProto::MsgBox>(nullptr);
    Remote.Peer().Send(CommandId<PlayerProto::MsgBox>(), notice);
    WaitUntil([&] { return Log.Contains("not found message receiver: "); }, "the warning");
}

TEST_F(ConnectionTest, PreferencesBelongToOnePlayerAndTheServersOnesNeedItsConsent) {
    LogInAs(1234);
    PlayerPrefsEx::SetLocalString("Runes", "1201");
    PlayerPrefsEx::SetLocalInt("Tab", 2);
    PlayerPrefsEx::SetLocalInt("Tab", 0);
    // Within the same session the stored 0 is still returned; the default 9 appears only after the
    // restart below.
    EXPECT_EQ(PlayerPrefsEx::GetLocalInt("Tab", 9), 0);
    PlayerPrefsEx::SetServer("Seen", 5);
    Settle();
    EXPECT_EQ(PlayerPrefsEx::GetServer("Seen"), 5);

    // Copied while the player is still logged in, because the closed link takes the data away. The
    // copy already contains "Seen" with the value 5.
    const PlayerData player = *LoginService::PlayerData();
    Remote.HangsUp = true;
    PlayerPrefsEx::SetServer("Seen", 6);
    Settle();
    EXPECT_EQ(PlayerPrefsEx::GetServer("Seen", -1), -1) << "nobody is logged in";

    Start();
    // Puts the player in place without a login, so the local values can come only from what was
    // stored before.
    LoginService::Get().PData = player;
    // A local value is not known to Exists until it has been read once in this session.
    EXPECT_FALSE(PlayerPrefsEx::Exists("Runes"));
    EXPECT_EQ(PlayerPrefsEx::GetLocalString("Runes"), "1201");
    EXPECT_TRUE(PlayerPrefsEx::Exists("Runes") && PlayerPrefsEx::Exists("Seen"));
    EXPECT_EQ(PlayerPrefsEx::GetLocalInt("Tab", 9), 9) << "storing 0 has removed it";
    // Another player id leads to other stored entries, so the value of player 1234 is not found.
    LoginService::PlayerData()->_id = 99;
    EXPECT_EQ(PlayerPrefsEx::GetLocalString("Runes", "none"), "none");
}

TEST_F(ConnectionTest, EachErrorIsReportedOnceCutToLengthAndRetriedWhenRefused) {
    AllowError("oops");
    FDebug::Error("oops");
    FDebug::Error("oops");
    FDebug::Warn("only a warning");
    // Reports are cut to 2048 characters: "oops" and 2044 exclamation marks, which also drops the
    // line break at the end.
    FDebug::Error("oops" + std::string(3000, '!'));
    LogInAs(1);
    // The errors wait until somebody is logged in. The repeated one and the warning add nothing,
    // so two reports arrive.
    WaitUntil([&] { return Remote.ErrorReports.size() == 2; }, "the errors from before the login");
    EXPECT_EQ(Remote.ErrorReports, (std::vector<std::string>{"oops\n", "oops" + std::string(2044, '!')}));

    Remote.ErrorReports.clear();
    Remote.Reply = NetUtility::ResponseResult(ENetStateCode::FrequentOperations);
    FDebug::Error("oops again");
    WaitUntil([&] { return !Remote.ErrorReports.empty(); }, "the report");
    // The first attempt was refused; with the reply cleared the second is accepted. The wait
    // afterwards shows that no third one follows.
    Remote.Reply.clear();
    WaitUntil([&] { return Remote.ErrorReports.size() == 2; }, "its second attempt");
    Wait(3);
    EXPECT_EQ(Remote.ErrorReports, std::vector<std::string>(2, "oops again\n"));
}

} // namespace
