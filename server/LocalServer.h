#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "server/ServerSettings.h"

namespace Game {

class PeerLedger;

/// The stand-in for the game server and the battle server (docs/protocol.md).
///
/// It works on the thread that made it, inside `Update`, and reads the configuration tables, which must be loaded. So a
/// test can run it beside a client in one loop.
class LocalServer {
public:
    /// Listens on both ports by the time it returns. Throws an `IOError` when a port or the database cannot be opened.
    explicit LocalServer(const ServerSettings& settings);
    ~LocalServer();

    int32_t Port() const;
    int32_t BattlePort() const;

    /// Admits peers, answers what they have sent, pairs waiting players and announces the frames that are due.
    void Update();
    /// The same with the rooms and the links' deadlines on the caller's clock, which must never go back.
    void Update(std::chrono::microseconds now);

    /// Sleeps until there may be something for `Update` to do.
    void WaitForWork() const;

    /// What each address and link costs the server now.
    const PeerLedger& Ledger() const;

private:
    struct Parts;

    std::unique_ptr<Parts> mParts;
};

} // namespace Game
