/*
 * Plays one opponent against a server on this machine over two links, driven by coroutines in
 * `mTasks`. The game link logs in and asks for a match. When the server pushes a battle address
 * there, a second coroutine joins over the battle link. `Update` gives both links the current time
 * and has to be called regularly. A failed connection or request becomes a `CanceledError`, which
 * ends that coroutine before its next step.
 */
#include "tests/e2e/monkey/Rival.h"

#include "base/time/FTime.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/messages/BattleServerProto.h"
#include "protocol/messages/CommandId.h"
#include "protocol/messages/UserProto.h"
#include "serialization/DataSerializer.h"
#include "server/game/AccountRules.h"

namespace Testing {
namespace {

using namespace Game;
using Quarn::DataSerializer;
using Quarn::NetPayload;
using Quarn::Task;
using Quarn::TcpNetClient;

constexpr int32_t CONNECT_MILLISECONDS = 5000;

/// A lost link ends the rival's flow without a word.
Task<> Connect(TcpNetClient& link, int32_t port) {
    link.UseReceiveQueue();
    if (!co_await link.Connect("127.0.0.1", port, CONNECT_MILLISECONDS)) {
        throw Quarn::CanceledError();
    }
    link.StartReceive();
}

// Drops the reply and tells the caller just that it came; any standard exception on the way
// becomes a cancellation.
Task<> Ask(TcpNetClient& link, int32_t cmd, auto request) {
    try {
        co_await link.Request(cmd, request);
    } catch (const std::exception&) {
        throw Quarn::CanceledError();
    }
}

} // namespace

Rival::Rival(int32_t port, std::string name, bool isTakingSeat) {
    mGame.OnReceiveDataHandler = [this, isTakingSeat](int32_t cmd, std::span<const uint8_t> payload,
                                                      bool) -> Task<NetPayload> {
        if (isTakingSeat && cmd == CommandId<BattleProto::SCBattleServer>()) {
            BattleProto::SCBattleServer push;
            DataSerializer::Deserialize(push, payload);
            // Started and not awaited, so the push is answered at once and does not wait for the
            // battle link.
            mTasks.Start(TakeSeat(push.BattleServer));
        }
        co_return NetPayload();
    };
    mBattle.OnReceiveDataHandler = [](int32_t, std::span<const uint8_t>, bool) -> Task<NetPayload> {
        co_return NetPayload();
    };
    // Comes last, so both handlers are in place before the first message can arrive.
    mTasks.Start(AskForMatch(port, std::move(name)));
}

void Rival::Update() {
    mGame.Update(Quarn::FTime::TimestampUtc());
    mBattle.Update(Quarn::FTime::TimestampUtc());
}

Task<> Rival::AskForMatch(int32_t port, std::string name) {
    co_await Connect(mGame, port);
    co_await Ask(mGame, CommandId<UserProto::Login>(),
                 DataSerializer::Serialize(UserProto::Login{.Username = name, .Password = "secret"}).ToArray());
    const BattleProto::CSMatch wish{.StartData = {.Sid = AccountRules::PVP_LEVEL}};
    co_await Ask(mGame, CommandId<BattleProto::CSMatch>(), DataSerializer::Serialize(wish).ToArray());
}

// Takes `seat` by value, since the push it comes from dies with the handler while this coroutine
// still waits.
Task<> Rival::TakeSeat(BattleServerConnectionData seat) {
    co_await Connect(mBattle, seat.Port);
    co_await Ask(mBattle, CommandId(BattleServerProto::ECmd::Join), seat.Id);
}

} // namespace Testing
