#include "client/battle/NetBattleManager.h"

#include <algorithm>

#include "base/logging/FDebug.h"
#include "base/text/Utf8.h"
#include "battle/commands/BattleCommander.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/login/ConnectionLostBox.h"
#include "client/net/GameNet.h"
#include "engine/Lang.h"
#include "protocol/messages/FrameMessage.h"

namespace Game {
namespace {

using Battle::BattleCommander;
using ECmd = BattleServerProto::ECmd;

constexpr int CONNECT_ATTEMPTS = 3;
constexpr int32_t CONNECT_TIMEOUT_MILLISECONDS = 5000;
/// The description of the close that a connection attempt itself causes.
constexpr std::string_view CLOSED_FOR_CONNECT = "Connect";

/// A scene that is this many frames behind jumps ahead, to `LAG_AFTER_CATCH_UP` behind.
constexpr uint32_t CATCH_UP_LAG = 16;
constexpr uint32_t LAG_AFTER_CATCH_UP = 2;

constexpr int32_t COMMAND_CAPACITY = 16;

/// Of the reason that a room gives for its end, in 16-bit units: enough for a sentence, and the box stays a box.
constexpr size_t MAX_EXIT_REASON_LENGTH = 200;

/// Throws for any fault: a command that ran with a field missing would set the two battles apart.
BattleCommander::CommandList ReadCommands(std::span<const uint8_t> bytes) {
    BattleCommander::CommandList commands;
    Quarn::ByteStream stream(bytes);
    // The reader skips over what it cannot use, which shows when the commands are written again.
    Quarn::ByteStream rewritten;
    while (stream.Remaining() > 0) {
        commands.push_back(BattleCommander::ReadCommand(stream, {.Report = [](const std::string&) {}}));
        BattleCommander::WriteCommand(*commands.back(), rewritten);
    }
    if (!std::ranges::equal(rewritten.Span(), bytes)) {
        throw Quarn::FormatError("damaged command");
    }
    return commands;
}

} // namespace

NetBattleManager::NetBattleManager(Battle::BattleScene& scene, int64_t serverRoomId)
    : mScene(&scene), mServerRoomId(serverRoomId) {
    GameNet& net = GameNet::Battle();
    net.OnCloseHandler = {this, &NetBattleManager::OnClose};
    net.SetMessageReceiver(CommandId(ECmd::Command), {this, &NetBattleManager::OnFrame});
    net.SetMessageReceiver(CommandId(ECmd::Start), {this, &NetBattleManager::OnStart});
    net.SetMessageReceiver(CommandId(ECmd::Exit), {this, &NetBattleManager::OnExit});
}

void NetBattleManager::Connect() {
    if (mState == EState::None && mTasks.IsIdle()) {
        mTasks.Start(ConnectAndJoin());
    }
}

Task<> NetBattleManager::ConnectAndJoin() {
    if (GameNet::Battle().IsConnected() || co_await TryToConnect()) {
        co_await Join();
    } else {
        Reconnect({});
    }
}

Task<bool> NetBattleManager::TryToConnect() {
    const InputBlocker::Token blocker = InputBlocker::Open(Lang::Get("connectServer"));
    for (int attempt = 0; attempt < CONNECT_ATTEMPTS; ++attempt) {
        if (co_await GameNet::Battle().Connect(CONNECT_TIMEOUT_MILLISECONDS)) {
            co_return true;
        }
    }
    co_return false;
}

Task<> NetBattleManager::Join() {
    GameNet& net = GameNet::Battle();
    mState = EState::Joining;
    NetResultData<> reply;
    try {
        const Quarn::NetPayload payload = co_await net.NetClient::Request(CommandId(ECmd::Join), mServerRoomId);
        Quarn::DataSerializer::Deserialize(reply, payload);
    } catch (const std::exception& error) {
        // As a rule the connection has closed already, and the player has been told.
        net.Close(error.what());
        co_return;
    }
    if (!reply.IsSuccess()) {
        net.Close(Lang::Get(Quarn::EnumToString(reply.StateCode)) + "\n" + reply.Message);
    } else if (mState == EState::Joining) {
        mWaitingForPlayers = InputBlocker::Open(Lang::Get("WatingPlayers"));
    }
}

void NetBattleManager::Reconnect(const std::string& label) {
    ShowConnectionLostBox(Lang::Get("connectFailed") + "\n" + label, {this, &NetBattleManager::Connect});
}

void NetBattleManager::Close() {
    mState = EState::None;
    mTasks.Cancel();
    mWaitingForPlayers.Dispose();
    GameNet& net = GameNet::Battle();
    if (net.OnCloseHandler) {
        net.SetMessageReceiver(CommandId(ECmd::Command), nullptr);
        net.SetMessageReceiver(CommandId(ECmd::Start), nullptr);
        net.SetMessageReceiver(CommandId(ECmd::Exit), nullptr);
        net.OnCloseHandler = nullptr;
        net.Close();
    }
}

bool NetBattleManager::Update() {
    if (mState != EState::Running || mScene->Frame() >= mServerFrame) {
        return false;
    }
    const uint32_t lag = mServerFrame - mScene->Frame();
    return StepTo(lag < CATCH_UP_LAG ? mScene->Frame() + 1 : mServerFrame - LAG_AFTER_CATCH_UP);
}

bool NetBattleManager::StepTo(uint32_t frame) {
    const uint32_t before = mScene->Frame();
    // A step may end the battle, and a listener may close the link.
    while (mScene->Frame() < frame && mState == EState::Running && !mScene->Script->IsOver()) {
        mScene->Update();
    }
    return mScene->Frame() != before;
}

void NetBattleManager::PushCommand(const Battle::IBattleCommandable& command) {
    StepTo(mServerFrame);
    if (mState != EState::Running) {
        return;
    }
    auto pooled = Quarn::ByteStreamPoolAllocator::Create(COMMAND_CAPACITY);
    mScene->Commander->SerializeCommand(command, pooled.Stream);
    if (!pooled.Span().empty()) {
        GameNet::Battle().Send(CommandId(ECmd::Command), pooled.Span());
    }
}

void NetBattleManager::OnStart(std::span<const uint8_t>) {
    if (mState == EState::Joining) {
        mWaitingForPlayers.Dispose();
        mState = EState::Running;
    }
}

// The room closes the link a little later; closing it here keeps the reason, which a close from the far end would drop.
void NetBattleManager::OnExit(std::span<const uint8_t> payload) {
    const std::string reason(payload.begin(), payload.end());
    GameNet::Battle().Close(Quarn::Utf8::Utf16Slice(Quarn::Utf8::ReplaceInvalid(reason), 0, MAX_EXIT_REASON_LENGTH));
}

void NetBattleManager::OnFrame(std::span<const uint8_t> payload) {
    try {
        QueueFrame(payload);
    } catch (const std::exception& error) {
        FDebug::Warn("damaged frame message: {0}", error.what());
        GameNet::Battle().Close(error.what());
    }
}

// All or nothing, so that a rejoin can bring a damaged frame again.
void NetBattleManager::QueueFrame(std::span<const uint8_t> payload) {
    const FrameMessage message = FrameMessage::Read(payload);
    // After a rejoin the server sends the whole battle once more.
    if (message.Frame <= mServerFrame) {
        return;
    }
    if (BattleCommander::CommandList commands = ReadCommands(message.Commands); !commands.empty()) {
        mScene->Commander->AllCommands[message.Frame] = std::move(commands);
    }
    mServerFrame = message.Frame;
}

void NetBattleManager::OnClose(const std::string& description) {
    if (description == CLOSED_FOR_CONNECT) {
        return;
    }
    mWaitingForPlayers.Dispose();
    mState = EState::None;
    // A battle that is over needs no link, and the box would only stand between the player and the result.
    if (!mScene->Script->IsOver()) {
        Reconnect(description);
    }
}

} // namespace Game
