#include <algorithm>
#include <array>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "protocol/messages/FeedbackProto.h"
#include "protocol/messages/FrameMessage.h"
#include "protocol/messages/NetResultData.h"
#include "serialization/net/TcpNetClient.h"
#include "server/PeerLedger.h"
#include "server/game/AccountRules.h"
#include "server/game/GameSession.h"
#include "server/rooms/RoomSession.h"
#include "tests/server/TestTables.h"
#include "tests/support/NetLoop.h"

namespace {

using namespace Game;
using Quarn::ByteStream;
using Quarn::DataSerializer;
using ECmd = BattleServerProto::ECmd;

template <class... Requests>
std::vector<int32_t> CommandsOf() {
    return {CommandId<Requests>()...};
}

/// Both ends of every link: the server as the players reach it, and each player as the server sees them.
constexpr const char* LOOPBACK = "127.0.0.1";

/// The handlers without sockets: two players, each logged in on the game port and seated in one running room.
class World {
public:
    World() {
        const std::vector<int64_t> tickets = mRooms.OpenWithTickets(PLAYERS);
        for (int32_t player = 0; player < PLAYERS; ++player) {
            mGameSessions[player].emplace(mLink, mServices, LOOPBACK, LOOPBACK);
            const UserProto::SdkLogin login{std::to_string(player), "Player"};
            Ask(*mGameSessions[player], CommandId<UserProto::SdkLogin>(), DataSerializer::Serialize(login));

            ByteStream ticket;
            ticket.Push(tickets[player]);
            Ask(mRoomSessions[player].emplace(mLink, mRooms, LOOPBACK), CommandId(ECmd::Join), ticket);
        }
        mRooms.Update(mNow);
    }

    /// The low bit of `choice` picks the player, and the rest the message.
    void Step(uint8_t choice, std::span<const uint8_t> payload) {
        static const std::vector<int32_t> gameCommands =
            CommandsOf<UserProto::Login, UserProto::SdkLogin, UserProto::SetUserInfo, PlayerProto::CSPlayerPrefs,
                       PlayerProto::CSGetLvAward, BagProto::Use, LuckBoxProto::Draw, BattleProto::CSStart,
                       BattleProto::CSOver, BattleProto::CSMatch, FeedbackProto::Data,
                       FeedbackProto::RecordException>();
        constexpr std::array roomCommands = {ECmd::Command, ECmd::Create, ECmd::Join};

        const int32_t player = choice % PLAYERS;
        const size_t message = choice / PLAYERS % (gameCommands.size() + roomCommands.size());
        if (message < gameCommands.size()) {
            AskGame(*mGameSessions[player], gameCommands[message], payload);
        } else if (const ECmd cmd = roomCommands[message - gameCommands.size()]; cmd == ECmd::Command) {
            Testing::NetLoop().Await(mRoomSessions[player]->Receive(CommandId(cmd), payload, false));
        } else {
            Ask(*mRoomSessions[player], CommandId(cmd), payload);
        }
        mServices.Matches.Update();
        mRooms.Update(mNow += Room::FRAME_INTERVAL);
    }

private:
    static constexpr int32_t PLAYERS = 2;

    /// Whether the request succeeded. No input may make it fail in an unforeseen way.
    static bool Ask(Session& session, int32_t cmd, std::span<const uint8_t> payload) {
        NetResultData<> reply;
        DataSerializer::Deserialize(reply, Testing::NetLoop().Await(session.Receive(cmd, payload, true)));
        Fuzz::Require(reply.StateCode != ENetStateCode::Exception);
        return reply.IsSuccess();
    }

    void AskGame(GameSession& session, int32_t cmd, std::span<const uint8_t> fields) {
        // The record's length is supplied, or few inputs would get past it.
        ByteStream record;
        record.Push(static_cast<int32_t>(sizeof(int32_t) + fields.size()));
        record.CopyFrom(fields);

        const int64_t accountId = session.AccountId();
        if (accountId == 0) {
            Ask(session, cmd, record);
            return;
        }
        const ByteStream before = DataSerializer::Serialize(mServices.Store.Load(accountId));
        const bool isSuccess = Ask(session, cmd, record);
        const Account after = mServices.Store.Load(accountId);
        Fuzz::Require(isSuccess || DataSerializer::Serialize(after).Equals(before));
        Fuzz::Require(std::min({after.Player.Gold, after.Player.Rmb, after.Player.Exp}) >= 0);
        for (const auto& [sid, item] : after.Player.Items) {
            Fuzz::Require(item.Count > 0);
        }
    }

    /// Not connected, so pushes go nowhere.
    Quarn::TcpNetClient mLink;
    const ServerSettings mSettings{.Database = ":memory:", .ScryptCost = 1, .IsSdkLoginAllowed = true};
    RoomDirectory mRooms{mSettings};
    const std::shared_ptr<PeerLedger> mLedger = PeerLedger::Create({});
    GameServices mServices{mSettings, *mLedger, mRooms, 0};
    std::array<std::optional<GameSession>, PLAYERS> mGameSessions;
    std::array<std::optional<RoomSession>, PLAYERS> mRoomSessions;
    std::chrono::microseconds mNow{};
};

/// Enough for any sequence that matters, such as a start, an end and an award, and it keeps runs short.
constexpr size_t MAX_STEPS = 8;
/// A new world costs as much as many inputs, but an old one has run out of money and items.
constexpr size_t INPUTS_PER_WORLD = 64;

} // namespace

/// The input is a series of steps: a byte that chooses the message, a length byte, and the payload.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    [[maybe_unused]] static const std::vector<uint8_t> tables = Testing::LoadServerTables();
    // Made at once, so that it ends before the libraries that it starts are shut down.
    static std::optional<World> world(std::in_place);
    if (static size_t inputs = 0; ++inputs % INPUTS_PER_WORLD == 0) {
        world.emplace();
    }
    ByteStream input{std::span(data, size)};
    for (size_t step = 0; step < MAX_STEPS && input.Remaining() >= 2; ++step) {
        const auto choice = input.Read<uint8_t>();
        const int32_t length = input.Read<uint8_t>();
        world->Step(choice, input.ReadBytes(std::min(length, input.Remaining())));
    }
    return 0;
}
