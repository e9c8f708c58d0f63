/*
 * Runs a server and its clients from the test's own loop. While a client awaits a reply, the loop
 * calls the step set in the fixture's constructor, which updates the server and then the link of
 * each client. Replies go back to the awaiting call, while pushes end in OnPush, which either
 * applies them to the client's Player or queues them for NextPush. The server is given its time as
 * Now, which the step passes on unchanged and Pass moves.
 */
#include "tests/server/ServerFixture.h"

#include <map>

#include <fmt/core.h>

#include "protocol/messages/SetValueBatch.h"
#include "protocol/messages/UserProto.h"
#include "tests/server/TestTables.h"

namespace Testing {

using namespace Game;

namespace {

constexpr int32_t CONNECT_TIMEOUT = 60'000;
constexpr int32_t UNKNOWN_COMMAND = 99;

} // namespace

TestClient::TestClient(const NetLoop& loop) : mLoop(loop) {
    Link.UseReceiveQueue();
    Link.OnReceiveDataHandler = [this](int32_t cmd, std::span<const uint8_t> payload, bool) {
        return OnPush(cmd, payload);
    };
}

void TestClient::Connect(int32_t port) {
    EXPECT_TRUE(mLoop.Await(Link.Connect("127.0.0.1", port, CONNECT_TIMEOUT)));
    Link.StartReceive();
}

Quarn::Task<NetPayload> TestClient::OnPush(int32_t cmd, std::span<const uint8_t> payload) {
    if (cmd == CommandId(SetValueBatch::NAME)) {
        // Changes are written straight into Player; the events that describe them are dropped.
        SetValueBatch::Apply(
            payload, [this]() -> PlayerData& { return Player; }, [](const PlayerDataChangeEvent&) {});
    } else {
        Pushes.push_back({cmd, {payload.begin(), payload.end()}});
    }
    co_return NetPayload();
}

ENetStateCode TestClient::LogIn(std::string name, std::string password, std::string token) {
    const auto reply =
        Ask<std::optional<PlayerData>>(UserProto::Login{std::move(name), std::move(password), std::move(token)});
    EXPECT_EQ(reply.Data.has_value(), reply.IsSuccess());
    // A reply without data leaves the former Player in place.
    Player = reply.Data.value_or(Player);
    return reply.StateCode;
}

TestClient::Push TestClient::NextPush() {
    // A push that is already queued is returned without turning the loop. If none ever comes,
    // RunUntil throws.
    mLoop.RunUntil([this] { return !Pushes.empty(); });
    Push push = std::move(Pushes.front());
    Pushes.pop_front();
    return push;
}

void TestClient::Synchronize() {
    // Twice, since matches and frames are pushed after the replies of the same turn.
    mLoop.Await(Link.Request(UNKNOWN_COMMAND, {}));
    // Only the arrival of the reply counts, so its content is ignored.
    mLoop.Await(Link.Request(UNKNOWN_COMMAND, {}));
}

// The tables are loaded in the initializer, so the shared configuration is filled before Restart
// creates the first server.
ServerFixture::ServerFixture() : PackedTables(LoadServerTables()) {
    Restart();
    Loop.Step = [this] {
        if (Server) {
            Server->Update(Now);
        }
        for (TestClient& client : Clients) {
            client.Link.Update(0);
        }
    };
}

void ServerFixture::Pass(std::chrono::microseconds time) {
    Now += time;
    // Needs a running server, unlike the step. The clients' links are not updated here; that takes
    // a turn of the loop.
    Server->Update(Now);
}

void ServerFixture::Restart() {
    // The running server is destroyed before the next one is built, so the two never use the same
    // database at once. Now and Clients are kept.
    Server.emplace(Settings);
}

TestClient& ServerFixture::Connect(int32_t port) {
    // A deque does not move its elements when it grows at the end, so references handed out
    // earlier stay valid, and so does the `this` in each link's handler.
    TestClient& client = Clients.emplace_back(Loop);
    client.Connect(port);
    return client;
}

TestClient& ServerFixture::LoggedIn(const std::string& name) {
    TestClient& client = Connect();
    EXPECT_EQ(client.LogIn(name), ENetStateCode::Success);
    return client;
}

std::string StateOf(const PlayerData& player) {
    // The map sorts by name, so the text does not depend on the order of the player's own
    // containers. With 5 gold and two of item 101 it is "101=2 award=0 exp=0 gold=5 rmb=0".
    std::map<std::string, int32_t> amounts = {
        {"gold", player.Gold}, {"rmb", player.Rmb}, {"exp", player.Exp}, {"award", player.LastGetLvAward}};
    for (const auto& [sid, item] : player.Items) {
        amounts[std::to_string(sid)] = item.Count;
    }
    for (const auto& [sid, exp] : player.ActorExps) {
        // The prefix keeps a hero apart from an item with the same number.
        amounts[fmt::format("hero{}", sid)] = exp;
    }
    for (const auto& [key, value] : player.Prefs) {
        amounts["pref:" + key] = value;
    }
    std::string text;
    for (const auto& [name, amount] : amounts) {
        text += fmt::format("{}{}={}", text.empty() ? "" : " ", name, amount);
    }
    return text;
}

} // namespace Testing
