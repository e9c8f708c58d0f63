#pragma once

#include "server/Session.h"
#include "server/game/GameServices.h"

namespace Game {

/// A client on the game port. Each request is checked, applied, committed, pushed as "SetValue" and only then
/// answered; a refusal changes nothing.
class GameSession final : public Session {
public:
    GameSession(Quarn::NetClient& link, GameServices& services, std::string serverAddress, std::string peerAddress,
                LogShare logShare = {})
        : Session(link, std::move(logShare)),
          mServices(services),
          mServerAddress(std::move(serverAddress)),
          mPeerAddress(std::move(peerAddress)) {}
    ~GameSession() override { LogOut(); }

    /// 0 while nobody is logged in.
    int64_t AccountId() const { return mAccountId; }
    /// The address under which this client reaches the server.
    const std::string& ServerAddress() const { return mServerAddress; }

    void PushChanges(const PlayerData& before, const PlayerData& after);

private:
    using Handler = NetPayload (GameSession::*)(std::span<const uint8_t> payload);

    static Handler FindHandler(int32_t cmd);

    Task<NetPayload> OnRequest(int32_t cmd, std::span<const uint8_t> payload) override;

    Task<NetPayload> LogIn(Task<PlayerData> attempt);
    void LogOut();

    template <class Request>
    NetPayload OnAccountRequest(std::span<const uint8_t> payload);
    template <class Report>
    NetPayload OnReport(std::span<const uint8_t> payload);
    NetPayload OnMatch(std::span<const uint8_t> payload);

    GameServices& mServices;
    std::string mServerAddress;
    /// Where the client is, which shares the hashing of passwords with the other clients there.
    std::string mPeerAddress;
    int64_t mAccountId = 0;
    bool mIsLoggingIn = false;
};

} // namespace Game
