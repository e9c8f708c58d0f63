#include "server/LocalServer.h"

#include <chrono>

#include "server/SessionServer.h"
#include "server/game/GameSession.h"
#include "server/rooms/RoomSession.h"

namespace Game {

namespace {

/// Messages end a wait by themselves; these bound how late a frame, or the owner's own business, can be.
constexpr int32_t BUSY_WAIT_MILLISECONDS = 2;
constexpr int32_t IDLE_WAIT_MILLISECONDS = 100;

} // namespace

/// In the order of who needs whom, so that the sessions end first.
struct LocalServer::Parts {
    explicit Parts(const ServerSettings& settings)
        : Rooms(settings),
          BattleListener(settings.Address, settings.BattlePort,
                         [this](auto& link, const auto& peer) {
                             return std::make_unique<RoomSession>(link, Rooms, peer.RemoteAddress);
                         }),
          Services(settings, Rooms, BattleListener.Port()),
          GameListener(settings.Address, settings.Port, [this](auto& link, const auto& peer) {
              return std::make_unique<GameSession>(link, Services, peer.LocalAddress);
          }) {}

    RoomDirectory Rooms;
    SessionServer BattleListener;
    GameServices Services;
    SessionServer GameListener;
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
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    Update(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void LocalServer::Update(int64_t microseconds) {
    mParts->GameListener.Update();
    mParts->Services.Matches.Update();
    mParts->BattleListener.Update();
    mParts->Rooms.Update(microseconds);
}

void LocalServer::WaitForWork() const {
    Quarn::SynchronizationContext::Current()->WaitForWork(mParts->Rooms.IsEmpty() ? IDLE_WAIT_MILLISECONDS
                                                                                  : BUSY_WAIT_MILLISECONDS);
}

} // namespace Game
