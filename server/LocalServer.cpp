#include "server/LocalServer.h"

#include <chrono>

#include "server/MemoryBudget.h"
#include "server/SessionServer.h"
#include "server/game/GameSession.h"
#include "server/rooms/RoomSession.h"

namespace Game {

namespace {

/// Messages end a wait by themselves; these bound how late a frame, or the owner's own business, can be.
constexpr int32_t BUSY_WAIT_MILLISECONDS = 2;
constexpr int32_t IDLE_WAIT_MILLISECONDS = 100;

/// The game pings every 300 seconds; a link that misses two heartbeats in a row has gone. A battle link has no
/// heartbeat, but its room pushes to it without end, and that finds a link that has gone.
constexpr int32_t GAME_SILENCE_SECONDS = 900;

/// The largest request that a player sends is an error report of `RecordException::MAX_LENGTH` units, up to 6 KiB;
/// twice that and more leaves room for the frame and the record around it, and for a report that grows a little.
constexpr int32_t MAX_PLAYER_BODY_SIZE = 16 << 10;
/// A seat sends commands of a few dozen bytes and a join of eight, which a stranger's frame holds many times over.
constexpr int32_t MAX_SEAT_BODY_SIZE = SessionServer::MAX_STRANGER_BODY_SIZE;

} // namespace

/// In the order of who needs whom, so that the sessions end first.
struct LocalServer::Parts {
    explicit Parts(const ServerSettings& settings)
        : Ledger(PeerLedger::Create(
              {.MaxLinksPerAddress = settings.MaxLinksPerAddress, .MaxHeldBytes = settings.MaxQueuedBytes})),
          Rooms(settings),
          BattleListener(settings, settings.BattlePort, {.MaxBodySize = MAX_SEAT_BODY_SIZE}, Ledger, PortKind::Battle,
                         [this](auto& link, const auto& peer) {
                             return std::make_unique<RoomSession>(link, Rooms, peer.RemoteAddress,
                                                                  LogShare{Log, peer.RemoteAddress});
                         }),
          Services(settings, *Ledger, Rooms, BattleListener.Port()),
          GameListener(settings, settings.Port,
                       {.SilenceSeconds = GAME_SILENCE_SECONDS, .MaxBodySize = MAX_PLAYER_BODY_SIZE}, Ledger,
                       PortKind::Game,
                       [this](auto& link, const auto& peer) {
                           return std::make_unique<GameSession>(link, Services, peer.LocalAddress, peer.RemoteAddress,
                                                                LogShare{Log, peer.RemoteAddress});
                       }),
          Budget(Ledger) {}

    /// What every address and link costs: the links of both ports are counted here from their accept.
    const std::shared_ptr<PeerLedger> Ledger;
    /// What the links of both ports may write to the log together. It tells its total once all of them have ended.
    const std::shared_ptr<LogBudget> Log = std::make_shared<LogBudget>(LogBudget::Shares{}, Ledger);
    RoomDirectory Rooms;
    SessionServer BattleListener;
    GameServices Services;
    SessionServer GameListener;
    MemoryBudget Budget;
};

LocalServer::LocalServer(const ServerSettings& settings) : mParts(std::make_unique<Parts>(settings)) {}

LocalServer::~LocalServer() = default;

int32_t LocalServer::Port() const {
    return mParts->GameListener.Port();
}

int32_t LocalServer::BattlePort() const {
    return mParts->BattleListener.Port();
}

void LocalServer::Update() {
    Update(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()));
}

void LocalServer::Update(std::chrono::microseconds now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now);
    mParts->Ledger->Tick(now);
    mParts->Log->Update(now);
    mParts->GameListener.Update(seconds);
    mParts->Services.Matches.Update();
    mParts->BattleListener.Update(seconds);
    mParts->Rooms.Update(now);
    mParts->Budget.Keep({&mParts->GameListener, &mParts->BattleListener}, mParts->Rooms, now);
}

const PeerLedger& LocalServer::Ledger() const {
    return *mParts->Ledger;
}

void LocalServer::WaitForWork() const {
    Quarn::SynchronizationContext::Current()->WaitForWork(mParts->Rooms.IsEmpty() ? IDLE_WAIT_MILLISECONDS
                                                                                  : BUSY_WAIT_MILLISECONDS);
}

} // namespace Game
