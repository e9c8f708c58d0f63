#pragma once

#include <string>

#include "protocol/account/BattleServerConnectionData.h"
#include "serialization/net/TcpNetClient.h"

namespace Testing {

/// Another player on the server, for one match: logs in, asks for an opponent, takes the seat and does nothing there.
class Rival {
public:
    /// Without `isTakingSeat`, the opponent waits in the room in vain.
    Rival(int32_t port, std::string name, bool isTakingSeat);

    void Update();

private:
    Quarn::Task<> AskForMatch(int32_t port, std::string name);
    Quarn::Task<> TakeSeat(Game::BattleServerConnectionData seat);

    Quarn::TcpNetClient mGame;
    Quarn::TcpNetClient mBattle;
    Quarn::TaskScope mTasks;
};

} // namespace Testing
