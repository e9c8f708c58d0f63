/*
 * Pairs waiting sessions in the order they asked and starts a battle for each pair. `Enqueue` only
 * tests whether a player could enter; `Update` takes pairs off the front, and `StartMatch` charges
 * both accounts, opens a room and pushes the start with each player's ticket. The list holds plain
 * pointers, so a session must cancel before it is destroyed.
 */
#include "server/game/Matchmaker.h"

#include "base/logging/FDebug.h"
#include "server/Refusal.h"
#include "server/game/AccountRules.h"
#include "server/game/GameSession.h"
#include "server/rooms/RoomDirectory.h"

namespace Game {

namespace {

constexpr int32_t PLAYERS_PER_MATCH = 2;

} // namespace

void Matchmaker::Enqueue(GameSession& session, const BattleProto::CSStart& start) {
    Require(start.Sid == AccountRules::PVP_LEVEL, ENetStateCode::TypeError, "This level is played alone.");
    // Only a trial, never saved: the level is entered when the opponent is found.
    Account account = mStore.Load(session.AccountId());
    AccountRules::EnterLevel(account, start);

    // One wish per session, or a player could be matched with himself. Asking again moves him to
    // the back, while a refused trial above leaves his earlier wish in place.
    Cancel(session);
    mWaiting.push_back({&session, start});
}

void Matchmaker::Cancel(const GameSession& session) {
    std::erase_if(mWaiting, [&](const Wish& wish) { return wish.Session == &session; });
}

void Matchmaker::Update() {
    while (std::ssize(mWaiting) >= PLAYERS_PER_MATCH) {
        const std::vector<Wish> wishes(mWaiting.begin(), mWaiting.begin() + PLAYERS_PER_MATCH);
        // Taken off before the start, so a pair that fails is not tried again forever. With three
        // waiting, the third stays for a later call.
        mWaiting.erase(mWaiting.begin(), mWaiting.begin() + PLAYERS_PER_MATCH);
        try {
            StartMatch(wishes);
        } catch (const std::exception& error) {
            Quarn::FDebug::Error("a match could not start: {0}", Quarn::FDebug::Describe(error));
            for (const Wish& wish : wishes) {
                wish.Session->Push(PlayerProto::MsgBox{"The match could not be started. Please try again."});
            }
        }
    }
}

void Matchmaker::StartMatch(const std::vector<Wish>& wishes) {
    BattleProto::SCStart start{.Sid = AccountRules::PVP_LEVEL, .Seed = AccountRules::NewBattleSeed()};
    std::vector<PlayerData> before;
    std::vector<PlayerData> after;

    // Both entries share one transaction: if the second player can no longer pay, the exception
    // comes before the commit and the first is not charged either.
    Database::Transaction transaction = mStore.Begin();
    for (const Wish& wish : wishes) {
        Account account = mStore.Load(wish.Session->AccountId());
        before.push_back(account.Player);
        start.Players.push_back(AccountRules::EnterLevel(account, wish.Start));
        // The size before this player is added: team 0 for the first, 1 for the second.
        start.Players.back().Team = static_cast<uint8_t>(after.size());
        after.push_back(account.Player);
        mStore.Save(account);
    }
    transaction.Commit();

    const std::vector<int64_t> tickets = mRooms.OpenWithTickets(PLAYERS_PER_MATCH);
    // A seat is the index in `wishes`, `before`, `after`, `start.Players` and `tickets` alike, so
    // their order must agree.
    for (int32_t seat = 0; seat < PLAYERS_PER_MATCH; ++seat) {
        GameSession& session = *wishes[seat].Session;
        session.PushChanges(before[seat], after[seat]);
        start.SelfPlayerIndex = seat;
        session.Push(start);
        session.Push(
            BattleProto::SCBattleServer{.BattleServer = {tickets[seat], session.ServerAddress(), mBattlePort}});
    }
}

} // namespace Game
