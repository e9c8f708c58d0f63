/*
 * Carries the game's traffic over two connections that are created together on first use. A
 * request is serialized into a Requester, whose Exchange sends it, waits and fills the reply.
 * Messages that are no replies go through OnReceiveData to the receiver registered for their
 * command. Link failures come back as a `Timeout` reply, refusals through ResultHandler.
 */
#include "client/net/GameNet.h"

#include "base/logging/FDebug.h"
#include "base/reflection/AnyValue.h"
#include "client/modules/AllModuleDefines.h"
#include "client/startup/SysCfg.h"
#include "engine/Lang.h"
#include "engine/ui/InputBlocker.h"

namespace Game {
namespace {

constexpr int32_t PING_INTERVAL_SECONDS = 300;
constexpr int32_t MAIN_TIMEOUT_SECONDS = 5;

// Only Main gets its address here, read once from the configuration; a later change there counts
// after the next Reset. Battle keeps an empty host and port 0 until a caller sets them.
struct Connections {
    GameNet Main{"Game", true};
    GameNet Battle{"Battle", false};

    Connections() {
        Main.SendTimeOut = MAIN_TIMEOUT_SECONDS;
        Main.Host = SysCfg::I.GameServerHost;
        Main.Port = SysCfg::I.GameServerPort;
    }
};

std::unique_ptr<Connections> connections;

Connections& GetConnections() {
    if (!connections) {
        connections = std::make_unique<Connections>();
    }
    return *connections;
}

} // namespace

void GameNet::Requester::ResultHandler(size_t size, ENetStateCode state, const std::string& message,
                                       bool isMustSuccess) const {
    const std::string stateName = Quarn::EnumToString(state);
    FDebug::Print("[{0} Response]{1} size:{2} State:{3}\n{4}", Net->Name, Name, size, stateName, message);
    if (state != ENetStateCode::Success && isMustSuccess) {
        AllModuleDefines::MsgBox().OpenUI("server error " + Lang::Get(stateName) + "\n" + message);
        // Passes through Exchange and Send into the caller, so nothing after its `co_await` runs.
        // Without `isMustSuccess` the caller gets the state and decides for itself.
        throw Quarn::CanceledError();
    }
}

// `reply` and `envelope` are the same object seen in two ways, so deserializing the one fills the
// state and message of the other.
Task<> GameNet::Requester::Exchange(Quarn::AnyRef reply, NetResultData<>& envelope, bool isMustSuccess,
                                    std::string_view separator) {
    const InputBlocker::Token blocker = InputBlocker::Open(Lang::Get("Wating") + "Net");
    size_t size = 0;
    try {
        Task<Quarn::NetPayload> pending = Net->Request(CommandId(Name), Buffer.Span());
        // Gives the buffer back before the wait, not after it. This relies on Request being done
        // with the span once it returns its task.
        Buffer.Dispose();
        const Quarn::NetPayload payload = co_await pending;
        size = payload.size();
        Quarn::DataSerializer::DeserializeValue(reply, payload);
    } catch (const std::exception& error) {
        FDebug::Warn("{0}\n{1}", Name, FDebug::Describe(error));
        // Wipes what a failed read may have left. It must come before the envelope is set, as it
        // would clear that too.
        Quarn::ResetValue(reply);
        // For a request "Draw" and the error "closed", the text is "Draw", a line break and
        // "closed" if a record was expected, and "Drawclosed" if not.
        envelope = {ENetStateCode::Timeout, Name + std::string(separator) + error.what()};
        Net->Close(envelope.Message);
        co_return;
    }
    // Outside the `try`, so that its CanceledError is not taken for a link failure and does not
    // close the connection.
    ResultHandler(size, envelope.StateCode, envelope.Message, isMustSuccess);
}

GameNet::GameNet(std::string name, bool isNeedPing) : Name(std::move(name)) {
    if (isNeedPing) {
        Ping.emplace(*this).IntervalSeconds = PING_INTERVAL_SECONDS;
    }
    UseReceiveQueue();
}

GameNet::~GameNet() {
    // Cleared first, so the close below is logged but reaches no handler. Closing here, and not in
    // a base destructor, still runs this class's OnCloseImpl.
    OnCloseHandler = nullptr;
    Close("dispose");
}

GameNet& GameNet::Main() {
    return GetConnections().Main;
}

GameNet& GameNet::Battle() {
    return GetConnections().Battle;
}

void GameNet::Reset() {
    connections.reset();
}

Task<bool> GameNet::Connect(int32_t timeoutMilliseconds) {
    const InputBlocker::Token blocker = InputBlocker::Open(Lang::Get("Wating") + "Connect");
    FDebug::Print("[{0} Connect]: {1}:{2}", Name, Host, Port);
    if (co_await TcpNetClient::Connect(Host, Port, timeoutMilliseconds)) {
        StartReceive();
    }
    // Asks for the state anew, since the link may have gone down after connecting.
    co_return IsConnected();
}

void GameNet::SetMessageReceiver(std::string_view name, MessageDeserializer::ActionDelegate callback,
                                 std::string label) {
    SetMessageReceiver(CommandId(name), std::move(callback), std::move(label));
}

void GameNet::SetMessageReceiver(int32_t cmd, MessageDeserializer::ActionDelegate callback, std::string label) {
    SetReceiver(cmd, callback ? std::make_shared<MessageDeserializer>(std::move(callback), std::move(label)) : nullptr);
}

void GameNet::OnCloseImpl(const std::string& description) {
    FDebug::Print("[{0} close] {1}", Name, description);
    TcpNetClient::OnCloseImpl(description);
    // Comes last, after the base class has done its part of the close.
    OnCloseHandler.Invoke(description);
}

bool GameNet::CheckReceivedData(int32_t cmd, int32_t seq, RequestData& request, bool isRequest) {
    // What the ping claims for itself goes no further. Battle has no ping, so its messages go
    // straight to the base class.
    if (Ping && !Ping->CheckReceivedData(cmd, seq)) {
        return false;
    }
    return TcpNetClient::CheckReceivedData(cmd, seq, request, isRequest);
}

Task<Quarn::NetPayload> GameNet::OnReceiveData(int32_t cmd, std::span<const uint8_t> payload, bool isRequest) {
    if (const auto found = MessageReceivers.find(cmd); found != MessageReceivers.end()) {
        // Shared, since a receiver may remove itself.
        const std::shared_ptr<IMessageReceiver> receiver = found->second;
        // Tests the pointer itself, since GetConnections would create the pair when it is missing,
        // as during Reset.
        if (connections && this == &connections->Main) {
            FDebug::Print("[{0} Receive Msg]: {1} cmd:{2} size:{3}", Name, receiver->ToString(), cmd, payload.size());
        }
        receiver->Invoke(payload, isRequest);
    } else {
        FDebug::Warn("not found message receiver: {0}", cmd);
    }
    co_return Quarn::NetPayload();
}

GameNet::Requester GameNet::MakeRequester(const std::string& name, Quarn::ByteStreamPoolAllocator buffer) {
    FDebug::Print("[{0}  Request]{1} size:{2}", Name, name, buffer.Span().size());
    // The Requester keeps a plain pointer, so this connection must outlive the exchange.
    return {this, name, std::move(buffer)};
}

void GameNet::SetReceiver(int32_t cmd, std::shared_ptr<IMessageReceiver> receiver) {
    if (receiver) {
        MessageReceivers[cmd] = std::move(receiver);
    } else {
        MessageReceivers.erase(cmd);
    }
}

} // namespace Game
