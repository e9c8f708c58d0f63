#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/Task.h"
#include "battle/commands/BattleCommands.h"
#include "engine/ui/InputBlocker.h"

namespace Game {

/// The client's side of the lockstep. The battle server owns the clock: the scene runs up to the frame that was last
/// announced and no further, and a command runs only when it comes back inside a frame message. The link holds the
/// handlers of `GameNet::Battle` from its construction until `Close`.
class NetBattleManager final : public Quarn::Tracked {
public:
    enum class EState : uint8_t {
        None,
        /// From the join request to the start message.
        Joining,
        Running
    };

    NetBattleManager(Battle::BattleScene& scene, int64_t serverRoomId);

    int64_t ServerRoomId() const { return mServerRoomId; }
    /// It never goes back.
    uint32_t ServerFrame() const { return mServerFrame; }
    EState State() const { return mState; }

    /// Connects unless connected, joins the room and waits for the start. Returns at once.
    void Connect();
    /// Shows the connection-lost box, which offers to connect again or to log out.
    void Reconnect(const std::string& label);
    /// Closes the connection without a box.
    void Close();

    /// Once per interval; true when the scene stepped.
    bool Update();
    /// Dropped unless the link is running.
    void PushCommand(const Battle::IBattleCommandable& command);

private:
    Quarn::Task<> ConnectAndJoin();
    Quarn::Task<bool> TryToConnect();
    Quarn::Task<> Join();
    bool StepTo(uint32_t frame);
    void QueueFrame(std::span<const uint8_t> payload);

    void OnStart(std::span<const uint8_t> payload);
    void OnFrame(std::span<const uint8_t> payload);
    /// The room has ended for good, and says why.
    void OnExit(std::span<const uint8_t> payload);
    void OnClose(const std::string& description);

    Quarn::Weak<Battle::BattleScene> mScene;
    int64_t mServerRoomId;
    uint32_t mServerFrame = 0;
    EState mState = EState::None;
    Quarn::InputBlocker::Token mWaitingForPlayers;
    Quarn::TaskScope mTasks;
};

} // namespace Game
