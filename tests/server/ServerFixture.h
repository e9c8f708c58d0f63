#pragma once

#include <chrono>
#include <deque>
#include <optional>

#include <gtest/gtest.h>

#include "protocol/account/PlayerData.h"
#include "protocol/messages/CommandId.h"
#include "protocol/messages/NetResultData.h"
#include "serialization/DataSerializer.h"
#include "serialization/net/TcpNetClient.h"
#include "server/LocalServer.h"
#include "tests/support/NetLoop.h"
#include "tests/support/TempDirectory.h"

namespace Testing {

using Game::ENetStateCode;
using Game::NetResultData;
using Quarn::NetPayload;

template <class Record>
Record Decoded(std::span<const uint8_t> bytes) {
    Record record;
    Quarn::DataSerializer::Deserialize(record, bytes);
    return record;
}

/// A client of either port. Like the game, it keeps its player's data up to date from the pushes alone.
class TestClient {
public:
    struct Push {
        int32_t Cmd = 0;
        NetPayload Payload;
    };

    explicit TestClient(const NetLoop& loop);

    void Connect(int32_t port);

    template <class Data = void, class Request>
    NetResultData<Data> Ask(const Request& request) {
        return Decoded<NetResultData<Data>>(mLoop.Await(Start(request)));
    }

    template <class Request>
    Quarn::Task<NetPayload> Start(const Request& request) {
        return Link.Request(Game::CommandId<Request>(), Quarn::DataSerializer::Serialize(request));
    }

    /// A success replaces `Player`.
    ENetStateCode LogIn(std::string name, std::string password = "secret", std::string token = {});

    /// Waits for it.
    Push NextPush();
    /// Returns once the server has handled all that was sent, and all that it had pushed by then has arrived.
    void Synchronize();

    Game::PlayerData Player;
    /// All but "SetValue".
    std::deque<Push> Pushes;
    Quarn::TcpNetClient Link;

private:
    Quarn::Task<NetPayload> OnPush(int32_t cmd, std::span<const uint8_t> payload);

    const NetLoop& mLoop;
};

/// A server on free ports with the test tables. Its rooms' clock moves only when the test moves it.
class ServerFixture : public testing::Test {
protected:
    ServerFixture();

    void Restart();
    TestClient& Connect(int32_t port);
    TestClient& Connect() { return Connect(Server->Port()); }
    TestClient& LoggedIn(const std::string& name);
    /// Moves the server's clock on, and lets it act on the new time.
    void Pass(std::chrono::microseconds time);

    TempDirectory Data;
    std::vector<uint8_t> PackedTables;
    Game::ServerSettings Settings{.Database = Data.PathOf("accounts.db"), .Port = 0, .BattlePort = 0, .ScryptCost = 1};
    std::optional<Game::LocalServer> Server;
    std::chrono::microseconds Now{};
    NetLoop Loop;
    std::deque<TestClient> Clients;
};

/// What a player owns and has set, as one text.
std::string StateOf(const Game::PlayerData& player);

} // namespace Testing
