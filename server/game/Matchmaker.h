#pragma once

#include <cstdint>
#include <vector>

#include "base/Lifetime.h"
#include "protocol/messages/BattleProto.h"

namespace Game {

class AccountStore;
class GameSession;
class RoomDirectory;

/// The queue of players who wait for an opponent: first come, first paired.
class Matchmaker {
public:
    Matchmaker(AccountStore& store, RoomDirectory& rooms, int32_t battlePort)
        : mStore(store), mRooms(rooms), mBattlePort(battlePort) {}

    /// Throws a `Refusal` unless the player could enter the level now. Asking again replaces the earlier wish.
    void Enqueue(GameSession& session, const BattleProto::CSStart& start);
    /// Does nothing for a player who is not waiting.
    void Cancel(const GameSession& session);

    /// Pairs players here rather than in `Enqueue`, so that the news of a match follows the reply to the request.
    void Update();

private:
    struct Wish {
        Quarn::Weak<GameSession> Session;
        BattleProto::CSStart Start;
    };

    void StartMatch(const std::vector<Wish>& wishes);

    AccountStore& mStore;
    RoomDirectory& mRooms;
    int32_t mBattlePort;
    std::vector<Wish> mWaiting;
};

} // namespace Game
