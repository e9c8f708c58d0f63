#include "server/LocalServer.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>

#include <malloc.h>

#include "base/logging/FDebug.h"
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

/// The largest request that a player sends is an error report of up to 2,048 characters, which take at most 6 KiB;
/// twice that and more leaves room for the frame and the record around it, and for a report that grows a little.
constexpr int32_t MAX_PLAYER_BODY_SIZE = 16 << 10;
/// A seat sends commands of a few dozen bytes and a join of eight, which a stranger's frame holds many times over.
constexpr int32_t MAX_SEAT_BODY_SIZE = SessionServer::MAX_STRANGER_BODY_SIZE;

SessionServer::Limits LimitsOf(const ServerSettings& settings, std::optional<int32_t> silenceSeconds,
                               int32_t maxBodySize) {
    return {.LoginWaitSeconds = settings.LoginWaitSeconds,
            .SilenceSeconds = silenceSeconds,
            .MaxBodySize = maxBodySize,
            .MaxUnreadBytes = settings.MaxUnreadBytes,
            .MaxUnhandledBytes = settings.MaxUnhandledBytes,
            .DescriptorReserve = settings.DescriptorReserve};
}

/// Holds what the server keeps for its peers to one budget: what they have left unread, what they have sent faster than
/// the loop handles, and what the rooms keep for whoever rejoins. Past it, whoever holds the most gives it all up
/// first, so that an honest player, who holds little, is the last to notice. Freed memory goes back to the system once
/// a good part of it has been freed.
class QueueBudget {
public:
    explicit QueueBudget(size_t bytes) : mBytes(bytes) {}

    void Keep(std::initializer_list<const SessionServer*> listeners, const RoomDirectory& rooms,
              std::chrono::microseconds now) {
        size_t held = 0;
        for (const SessionServer* listener : listeners) {
            for (const std::shared_ptr<Quarn::TcpNetClient>& link : listener->Clients()) {
                // A listener's links are all over TCP.
                const auto socket = std::static_pointer_cast<Quarn::TcpSocket>(link->Sock());
                const size_t bytes = link->QueuedBytes() + (socket ? socket->BacklogBytes() : 0);
                mHolders.push_back({bytes, link.get(), socket, nullptr});
                held += bytes;
            }
        }
        rooms.ForEach([&](Room& room) {
            mHolders.push_back({room.HistoryBytes(), nullptr, nullptr, &room});
            held += room.HistoryBytes();
        });
        if (held > mBytes) {
            held = GiveUpTheLargest(held, now);
        }
        // Kept only for its capacity: what it points to may be gone by the next turn.
        mHolders.clear();
        TellWhenDue(now);

        mMostSinceTrim = std::max(mMostSinceTrim, held);
        const size_t freed = mMostSinceTrim - held;
        // The allocator keeps what is freed for later, and a flood that has passed would hold it for good. The end of
        // a flood may lie less than a step below the last trim, so a fall to nothing trims too.
        if (freed >= TRIM_STEP || (held == 0 && freed >= TRIM_STEP / TRIM_STEPS_AT_THE_END)) {
            malloc_trim(0);
            mMostSinceTrim = held;
        }
    }

private:
    struct Holder {
        size_t Bytes = 0;
        Quarn::TcpNetClient* Link = nullptr;
        std::shared_ptr<Quarn::TcpSocket> Socket;
        Game::Room* Room = nullptr;
    };

    static constexpr size_t TRIM_STEP = size_t{64} << 20;
    /// What a fall to nothing must have freed to be worth a trim, in parts of a step.
    static constexpr size_t TRIM_STEPS_AT_THE_END = 8;
    /// A flood goes on giving up holders for as long as it lasts, which one line every so often tells.
    static constexpr std::chrono::seconds TELL_EVERY{10};

    size_t GiveUpTheLargest(size_t held, std::chrono::microseconds now) {
        std::ranges::sort(mHolders, std::ranges::greater(), &Holder::Bytes);
        for (const Holder& holder : mHolders) {
            if (held <= mBytes) {
                break;
            }
            if (holder.Room) {
                holder.Room->GiveUp(now);
                ++mUntoldRooms;
            } else {
                // At once, without the linger that would keep what the peer has not read.
                if (holder.Socket) {
                    holder.Socket->GiveUp();
                }
                holder.Link->Close("past the server's budget");
                ++mUntoldLinks;
            }
            held -= holder.Bytes;
            mUntoldBytes += holder.Bytes;
        }
        return held;
    }

    void TellWhenDue(std::chrono::microseconds now) {
        if (mUntoldLinks + mUntoldRooms == 0 || (mToldAt && now - *mToldAt < TELL_EVERY)) {
            return;
        }
        constexpr size_t MEBIBYTE = size_t{1} << 20;
        Quarn::FDebug::Warn(
            "the server held more than its budget of {0} MiB for its peers: closed {1} links and ended {2} rooms "
            "that held {3} MiB",
            mBytes / MEBIBYTE, mUntoldLinks, mUntoldRooms, mUntoldBytes / MEBIBYTE);
        mUntoldLinks = 0;
        mUntoldRooms = 0;
        mUntoldBytes = 0;
        mToldAt = now;
    }

    size_t mBytes;
    std::vector<Holder> mHolders;
    size_t mMostSinceTrim = 0;
    int32_t mUntoldLinks = 0;
    int32_t mUntoldRooms = 0;
    size_t mUntoldBytes = 0;
    std::optional<std::chrono::microseconds> mToldAt;
};

} // namespace

/// In the order of who needs whom, so that the sessions end first.
struct LocalServer::Parts {
    explicit Parts(const ServerSettings& settings)
        : Ledger(PeerLedger::Create(
              {.MaxLinksPerAddress = settings.MaxLinksPerAddress, .MaxHeldBytes = settings.MaxQueuedBytes})),
          Rooms(settings),
          BattleListener(settings.Address, settings.BattlePort, LimitsOf(settings, std::nullopt, MAX_SEAT_BODY_SIZE),
                         Ledger, PortKind::Battle,
                         [this](auto& link, const auto& peer) {
                             return std::make_unique<RoomSession>(link, Rooms, peer.RemoteAddress,
                                                                  LogShare{Log, peer.RemoteAddress});
                         }),
          Services(settings, *Ledger, Rooms, BattleListener.Port()),
          GameListener(settings.Address, settings.Port, LimitsOf(settings, GAME_SILENCE_SECONDS, MAX_PLAYER_BODY_SIZE),
                       Ledger, PortKind::Game,
                       [this](auto& link, const auto& peer) {
                           return std::make_unique<GameSession>(link, Services, peer.LocalAddress, peer.RemoteAddress,
                                                                LogShare{Log, peer.RemoteAddress});
                       }),
          Budget(settings.MaxQueuedBytes) {}

    /// What every address and link costs: the links of both ports are counted here from their accept.
    const std::shared_ptr<PeerLedger> Ledger;
    /// What the links of both ports may write to the log together. It tells its total once all of them have ended.
    const std::shared_ptr<LogBudget> Log = std::make_shared<LogBudget>();
    RoomDirectory Rooms;
    SessionServer BattleListener;
    GameServices Services;
    SessionServer GameListener;
    QueueBudget Budget;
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
    mParts->Log->Update(now);
    mParts->GameListener.Update(seconds);
    mParts->Services.Matches.Update();
    mParts->BattleListener.Update(seconds);
    mParts->Rooms.Update(now);
    mParts->Budget.Keep({&mParts->GameListener, &mParts->BattleListener}, mParts->Rooms, now);
}

void LocalServer::WaitForWork() const {
    Quarn::SynchronizationContext::Current()->WaitForWork(mParts->Rooms.IsEmpty() ? IDLE_WAIT_MILLISECONDS
                                                                                  : BUSY_WAIT_MILLISECONDS);
}

} // namespace Game
