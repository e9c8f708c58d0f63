/*
 * Plays the battle server by hand over a raw socket, to check how the client's network battle
 * starts, catches up and fails. A battle is started that points at the fixture's own port, the
 * client's connection is accepted into Link, and all further traffic on it goes through Send and
 * Receive. BeginJoining, AnswerJoin and LetPlay must run in that order, as StartRunning does.
 * Announcing a frame only tells the client how far the server is; the scene gets there when the
 * test calls Update or pushes a command.
 */
#include "client/battle/NetBattleManager.h"

#include <optional>

#include "battle/commands/BattleCommander.h"
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "client/net/GameNet.h"
#include "engine/Lang.h"
#include "engine/ui/InputBlocker.h"
#include "protocol/messages/FrameMessage.h"
#include "server/LocalServer.h"
#include "server/rooms/Room.h"
#include "tests/e2e/field/FieldFixture.h"
#include "tests/support/Player.h"
#include "tests/support/RawSocket.h"

namespace Testing {
namespace {

using namespace Game;
using Quarn::ByteStream;
using Bytes = std::vector<uint8_t>;
using ECmd = BattleServerProto::ECmd;
using EState = NetBattleManager::EState;

// All eight bytes differ, so the join payload also shows their order: 8 comes first and 1 last,
// the least significant byte leading.
constexpr int64_t ROOM = 0x0102030405060708;

// Uses the game's own writer, so that tests can compare and damage real bytes without repeating
// the format.
Bytes WireFormOf(const Battle::IBattleCommandable& command) {
    ByteStream stream;
    Battle::BattleCommander::WriteCommand(command, stream);
    return stream.ToArray();
}

Bytes Frame(uint32_t number, const Bytes& commands = {}) {
    return FrameMessage{number, commands}.Write().ToArray();
}

/// The test is the battle server. The game is paused, so that only the test takes intervals.
class NetBattleManagerTest : public FieldFixture {
protected:
    struct Message {
        int64_t Seq = 0;
        int32_t Cmd = 0;
        Bytes Payload;
    };

    RawSocket Listener = RawSocket::Listen();
    // Empty until AnswerJoin accepts a connection, which Send and Receive rely on. A rejoin
    // replaces the old socket.
    std::optional<RawSocket> Link;

    static NetBattleManager& Net() { return *BattleManager::Net(); }

    void BeginJoining() {
        BeginLoading(
            {.SceneSid = DUEL, .PVPServerHost = "127.0.0.1", .PVPServerPort = Listener.Port(), .PVPRoomId = ROOM});
        BattleManager::Pause();
    }

    // Takes one connection, checks its join and answers with the same Seq, which ties the reply to
    // the request. The default reply lets the client in.
    void AnswerJoin(const NetResultData<>& reply = {}) {
        WaitUntil([&] { return Listener.IsReadable(); }, "a connection");
        EXPECT_TRUE(BattleManager::HasStartedUp());
        Link.emplace(Listener.Accept());
        const Message join = Receive();
        EXPECT_EQ(join.Cmd, CommandId(ECmd::Join));
        EXPECT_EQ(join.Payload, (Bytes{8, 7, 6, 5, 4, 3, 2, 1}));
        Send(ECmd::Join, Quarn::DataSerializer::Serialize(reply).ToArray(), join.Seq);
    }

    void LetPlay() {
        Send(ECmd::Start, {});
        WaitUntil([] { return Net().State() == EState::Running; }, "the start");
    }

    void StartRunning() {
        BeginJoining();
        AnswerJoin();
        LetPlay();
    }

    // Returns once the client knows the number, not once the scene has stepped there. It waits for
    // exactly this number, so it does not suit a frame that the client should ignore.
    void Announce(uint32_t number, const Bytes& commands = {}) {
        Send(ECmd::Command, Frame(number, commands));
        WaitUntil([&] { return Net().ServerFrame() == number; }, "the frame");
    }

    // A message is a four-byte length and then the body: a flag, Seq, the command and the payload.
    // The body is built first because Seq takes a varying number of bytes and the length must
    // count them. Seq stays 0 for what answers no request.
    void Send(ECmd cmd, const Bytes& payload, int64_t seq = 0) const {
        ByteStream body;
        body.Push(false);
        body.PushVInt(seq);
        body.Push(CommandId(cmd));
        body.CopyFrom(payload);
        ByteStream length;
        length.Push(static_cast<int32_t>(body.Span().size()));
        Link->Send(length.Span());
        Link->Send(body.Span());
    }

    Message Receive() {
        WaitUntil([&] { return Link->IsReadable(); }, "a message");
        // Takes exactly one message off the socket, so that a following one stays there for the
        // next call.
        const Bytes length = Link->Receive(sizeof(int32_t));
        const Bytes bytes = Link->Receive(ByteStream(length).Read<int32_t>());
        ByteStream body(bytes);
        body.Read<bool>();
        // Initializers in braces run from left to right, so Seq leaves the stream before Cmd, as
        // Send wrote them. The payload is whatever remains after both.
        Message message{.Seq = body.ReadVInt(), .Cmd = body.Read<int32_t>()};
        message.Payload.assign(body.RemainingSpan().begin(), body.RemainingSpan().end());
        return message;
    }
};

TEST_F(NetBattleManagerTest, NothingStepsOrIsSentBeforeTheStart) {
    BeginJoining();
    AnswerJoin();
    Announce(5);
    WaitForText("Waiting for your opponent");
    // Pushed too early, this command must be dropped: the first message received after the start
    // is the shop refresh.
    BattleManager::PushCommand(Battle::PlayerLevelUpCommand(0));
    EXPECT_FALSE(Net().Update());
    EXPECT_EQ(Scene().Frame(), 0U);

    LetPlay();
    EXPECT_FALSE(InputBlocker::IsActive());
    BattleManager::PushCommand(Battle::PlayerActorShopRefreshCommand(0));
    EXPECT_EQ(Scene().Frame(), 5U);
    EXPECT_EQ(Receive().Payload, WireFormOf(Battle::PlayerActorShopRefreshCommand(0)));
    // The client's own command goes out to the server and is not readied locally as well.
    EXPECT_TRUE(Scene().Commander->ReadiedCommands.empty());
}

TEST_F(NetBattleManagerTest, AHeroMayLeaveTheBenchInTheCatchUpOfItsOwnDrop) {
    StartRunning();
    BattleManager::SelfPlayer().ActorBag.AddItem({101, 1});
    Settle();
    // The sale is known to the client but not yet played, since nothing steps the scene. The hero
    // can therefore still be picked up, and dropping it makes the scene catch up to frame 1, where
    // the sale takes it away in the middle of the drop.
    Announce(1, WireFormOf(Battle::PlayerSellActorCommand(true, 0, 0)));
    const Vec2 bench = CenterOf(WaitFor("bagContent/click"));
    Player::Press(bench);
    Player::MoveTo(bench + Vec2(0, 24));
    Settle();
    const Vec2 sellArea = CenterOf(WaitFor("actor sell/bg"));
    Player::MoveTo(sellArea);
    Player::Release(sellArea);
    EXPECT_EQ(Scene().Frame(), 1U);
    EXPECT_EQ(BattleManager::SelfPlayer().ActorBag.Items[0].Sid, 0U);
}

// With a lag of 16 the first Update takes 14 steps, and the next two take one each, to 15 and 16.
// With 15 there is no jump, only single steps. Each case starts where the last one ended, so the
// announced frames keep rising.
TEST_F(NetBattleManagerTest, ASceneSixteenFramesBehindJumpsToTwoBehind) {
    StartRunning();
    const struct {
        uint32_t Lag;
        uint32_t FirstSteps;
    } cases[] = {{1, 1}, {15, 1}, {16, 14}, {100, 98}};
    for (const auto [lag, firstSteps] : cases) {
        const uint32_t start = Scene().Frame();
        Announce(start + lag);
        for (uint32_t steps = firstSteps; steps <= lag; ++steps) {
            EXPECT_TRUE(Net().Update());
            EXPECT_EQ(Scene().Frame(), start + steps);
        }
        EXPECT_FALSE(Net().Update());
    }
}

TEST_F(NetBattleManagerTest, ACatchUpStopsAtGameOver) {
    StartRunning();
    AddHero(BRAM, {2, 2});
    // By the rule for jumps, one Update would run to two frames before the million. The end of the
    // game has to break that off, and afterwards neither a push nor an Update may step the scene,
    // however far ahead the server is.
    Announce(1'000'000);
    EXPECT_TRUE(Net().Update());
    EXPECT_TRUE(Scene().Script->IsOver());
    const uint32_t end = Scene().Frame();
    EXPECT_LT(end, 500'000U);
    BattleManager::PushCommand(Battle::PlayerLevelUpCommand(0));
    EXPECT_FALSE(Net().Update());
    EXPECT_EQ(Scene().Frame(), end);
}

TEST_F(NetBattleManagerTest, ADamagedFrameClosesTheLinkAndARejoinQueuesNothingTwice) {
    StartRunning();
    const Bytes refresh = WireFormOf(Battle::PlayerActorShopRefreshCommand(1));
    // The damage follows a good command in frame 9. If that command were queued before the rest is
    // found to be bad, it would show up in the log at the end.
    const auto afterGoodCommand = [&](const Bytes& damage) {
        Bytes commands = refresh;
        commands.insert(commands.end(), damage.begin(), damage.end());
        return Frame(9, commands);
    };
    Bytes wrongField = refresh;
    // Changes one bit of the byte before the last four, so the length stays right and only the
    // content is wrong.
    wrongField[wrongField.size() - sizeof(int32_t) - 1] ^= 1;
    const Bytes damagedFrames[] = {{},
                                   {0x03},
                                   afterGoodCommand({0x7E, 0}),
                                   afterGoodCommand({refresh.begin(), refresh.end() - 1}),
                                   afterGoodCommand(wrongField)};
    Announce(4, refresh);
    Announce(6);

    for (const Bytes& damaged : damagedFrames) {
        Send(ECmd::Command, damaged);
        WaitForText(Lang::Get("connectFailed"));
        EXPECT_EQ(Net().State(), EState::None);
        EXPECT_FALSE(Net().Update());

        ClickReconnect();
        AnswerJoin();
        // Repeats a frame that the client already has. Announce would wait in vain here, because
        // ServerFrame must stay at 6 and not fall back to 4. Sent before the start, it has been
        // taken in by the time the client is running.
        Send(ECmd::Command, Frame(4, refresh));
        LetPlay();
        EXPECT_EQ(Net().ServerFrame(), 6U);
        // The next round waits for the same text, and a box left over from this one would satisfy
        // it too early.
        WaitUntil([] { return !ShowsText(Lang::Get("connectFailed")); }, "the end of the box");
    }
    // Now frame 9 arrives intact. One command each at 4 and 9 shows that neither the repeats nor
    // the damaged frames added any.
    Announce(9, refresh);
    const auto& log = Scene().Commander->AllCommands;
    EXPECT_EQ(log.size(), 2U);
    EXPECT_EQ(log.at(4).size(), 1U);
    EXPECT_EQ(log.at(9).size(), 1U);
}

TEST_F(NetBattleManagerTest, ARefusalIsExplainedAndQuittingLogsOut) {
    BeginJoining();
    // The server's own message has to reach the player, and quitting must end the battle as well
    // as open the login.
    AnswerJoin({.StateCode = ENetStateCode::NotFound, .Message = "no such room"});
    WaitForText("no such room");
    ClickText("Quit");
    EXPECT_FALSE(BattleManager::Scene());
    EXPECT_TRUE(AllModuleDefines::Login().IsOpen());
}

TEST_F(NetBattleManagerTest, ARoomThatHasEndedSaysWhyInTheBox) {
    StartRunning();
    const std::string reason(Room::TOO_LONG);
    // The payload is the bare text, without a length of its own.
    Send(ECmd::Exit, {reason.begin(), reason.end()});
    WaitForText("Reconnect");
    EXPECT_TRUE(Link->Receive(1).empty()) << "the client closes the link itself, and so keeps the reason";
    EXPECT_EQ(TextOf("MsgBoxUI/text"), Lang::Get("connectFailed") + "\n" + reason);
    EXPECT_EQ(Net().State(), EState::None);
    Settle();
    Screenshot("room-ended");
}

TEST_F(NetBattleManagerTest, AServerThatIsNotThereShowsTheBox) {
    BeginJoining();
    // No connection has been accepted at this point, so the join can get no answer.
    Listener.Close();
    WaitForText(Lang::Get("connectFailed"));
    Settle();
}

TEST_F(NetBattleManagerTest, ClearWhileWaitingClosesTheLinkWithoutABoxOrABlocker) {
    BeginJoining();
    AnswerJoin();
    WaitForText("Waiting for your opponent");
    BattleManager::Clear();
    Settle();
    // An empty read means that the other side has closed. As the client ended the battle itself,
    // this must not be reported as a lost connection.
    EXPECT_TRUE(Link->Receive(1).empty());
    EXPECT_FALSE(AllModuleDefines::MsgBox().IsOpen());
}

TEST_F(NetBattleManagerTest, TheLauncherMakesARoomWhenItIsGivenNone) {
    // No room is named, and the port is that of the fixture's real server instead of Listener. An
    // id other than 0 shows that a room was made.
    BeginLoading({.SceneSid = DUEL, .PVPServerHost = "127.0.0.1", .PVPServerPort = Server().BattlePort()});
    WaitForText("Waiting for your opponent");
    EXPECT_NE(Net().ServerRoomId(), 0);
}

} // namespace
} // namespace Testing
