#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/FeedbackProto.h"
#include "tests/server/ServerFixture.h"

namespace {

using namespace Game;
using namespace Testing;
using namespace std::chrono_literals;
using enum ENetStateCode;
using ECmd = BattleServerProto::ECmd;

constexpr int32_t UNKNOWN_COMMAND = 99;
/// How often the game pings the game port.
constexpr std::chrono::seconds HEARTBEAT{300};

class LinkLimit : public ServerFixture {
protected:
    /// Whether the server still answers on the link.
    bool IsServed(TestClient& client) const {
        Outcome<NetPayload> reply(client.Link.Request(UNKNOWN_COMMAND, {}));
        Loop.RunUntil([&] { return reply.IsDone(); });
        return reply.Value.has_value();
    }

    NetResultData<> Ask(TestClient& client, ECmd cmd, auto value) const {
        return Decoded<NetResultData<>>(Loop.Await(client.Link.Request(CommandId(cmd), value)));
    }
};

TEST_F(LinkLimit, AStrangerMustLogInOrJoinInTimeAndWhoeverHasMayStayAsLongAsTheHeartbeatGoesOn) {
    TestClient& stranger = Connect();
    TestClient& onlooker = Connect(Server->BattlePort());
    TestClient& player = LoggedIn("Ann");
    TestClient& seated = Connect(Server->BattlePort());
    EXPECT_EQ(Ask(seated, ECmd::Join, std::stoll(Ask(seated, ECmd::Create, uint8_t{1}).Message)).StateCode, Success);

    Pass(std::chrono::seconds(Settings.LoginWaitSeconds) - 1s);
    EXPECT_TRUE(IsServed(stranger));
    EXPECT_TRUE(IsServed(onlooker));
    Pass(1s);
    EXPECT_FALSE(IsServed(stranger));
    EXPECT_FALSE(IsServed(onlooker));

    // Missing a heartbeat or two is no reason to drop a player.
    Pass(2 * HEARTBEAT + HEARTBEAT / 2);
    EXPECT_TRUE(IsServed(player));
    Pass(2 * HEARTBEAT + HEARTBEAT / 2);
    EXPECT_TRUE(IsServed(player));
    Pass(10 * HEARTBEAT);
    EXPECT_FALSE(IsServed(player));
    EXPECT_TRUE(IsServed(seated)) << "a battle link has no heartbeat";
}

TEST_F(LinkLimit, OnlyALoggedInLinkMaySendMoreThanTheLargestLogin) {
    const FeedbackProto::RecordException report{std::string(6 << 10, 'x')};
    TestClient& stranger = Connect();
    EXPECT_THROW(stranger.Ask(report), Quarn::Error);

    // The longest name and password that the login window takes, in characters of three bytes each.
    TestClient& player = Connect();
    std::string name;
    std::string password;
    for (int count = 0; count < 64; ++count) {
        name += count < 24 ? "\xE9\xBE\x8D" : "";
        password += "\xE5\xAF\x86";
    }
    EXPECT_EQ(player.LogIn(name, password), Success);
    EXPECT_EQ(player.Ask(report).StateCode, Success);
}

TEST_F(LinkLimit, AnAddressHoldsNoMoreLinksOnAPortThanItsShare) {
    Settings.MaxLinksPerAddress = 2;
    Restart();
    TestClient& first = Connect();
    TestClient& second = Connect();
    TestClient& third = Connect();
    EXPECT_TRUE(IsServed(first));
    EXPECT_TRUE(IsServed(second));
    EXPECT_FALSE(IsServed(third));
    EXPECT_TRUE(IsServed(Connect(Server->BattlePort())));

    first.Link.Close();
    Loop.RunUntil([&] { return IsServed(Connect()); });
}

} // namespace
