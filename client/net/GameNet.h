#pragma once

#include <map>
#include <optional>

#include "client/Names.h"
#include "client/net/MessageDeserializer.h"
#include "protocol/messages/CommandId.h"
#include "protocol/messages/NetResultData.h"
#include "serialization/net/NetPing.h"
#include "serialization/net/TcpNetClient.h"

namespace Game {

/// A connection to one of the game's servers. Messages reach their receivers on the main loop only.
///
///     const auto reply = co_await GameNet::Req(LuckBoxProto::Draw{...}).Send<Rewards>(true);
///     if (!reply.IsSuccess()) {
///         co_return; // The link has failed, and its close handler tells the player.
///     }
class GameNet : public Quarn::TcpNetClient {
public:
    /// A request that is serialized and waits to be sent, once.
    struct Requester {
        GameNet* Net = nullptr;
        std::string Name;
        Quarn::ByteStreamPoolAllocator Buffer;

        /// Blocks the screen until the reply is there. With `isMustSuccess`, a refusal is shown in the message box and
        /// ends the waiting flow. A link that fails is closed and answers `Timeout`, also then.
        template <class T = void>
        Task<NetResultData<T>> Send(bool isMustSuccess) {
            return SendAs<T>(std::move(*this), isMustSuccess);
        }

        void ResultHandler(size_t size, ENetStateCode state, const std::string& message, bool isMustSuccess) const;

    private:
        template <class T>
        static Task<NetResultData<T>> SendAs(Requester request, bool isMustSuccess) {
            NetResultData<T> reply;
            const std::string_view separator = std::is_void_v<T> ? "" : "\n";
            co_await request.Exchange(Quarn::AnyRef::Of(reply), reply, isMustSuccess, separator);
            co_return reply;
        }

        /// `envelope` is the base of `reply`. `separator` follows the name in the text of a link failure.
        Task<> Exchange(Quarn::AnyRef reply, NetResultData<>& envelope, bool isMustSuccess, std::string_view separator);
    };

    std::map<int32_t, std::shared_ptr<IMessageReceiver>> MessageReceivers;
    /// Gets the description of each close.
    Handler<const std::string&> OnCloseHandler;
    const std::string Name;
    std::optional<Quarn::NetPing> Ping;
    std::string Host;
    int32_t Port = 0;

    GameNet(std::string name, bool isNeedPing);
    ~GameNet() override;

    // The game server and the battle server. Both are created when one is first used, after `SysCfg::I` is chosen.
    static GameNet& Main();
    static GameNet& Battle();
    /// Drops both without telling their handlers.
    static void Reset();

    template <class T>
    static Requester Req(const T& record) {
        return Main().Request(record);
    }

    /// Only while not connected. Blocks the screen meanwhile, and answers whether the connection is up.
    Task<bool> Connect(int32_t timeoutMilliseconds);

    using NetClient::Request;
    template <class T>
    Requester Request(const T& record) {
        return MakeRequester(CommandName<T>(), Quarn::DataSerializer::PoolSerialize(record));
    }

    using NetClient::Send;
    /// A message that expects no reply.
    template <class T>
    void Send(const T& record) {
        Send(CommandId<T>(), Quarn::DataSerializer::PoolSerialize(record).Span(), false, 0);
    }

    // A receiver replaces the one before it, and an empty callback removes it. `label`, such as
    // "LoginService.OnSCLogout", names the callback in the log.
    template <class T>
    void SetMessageReceiver(Handler<const T&> callback, std::string label = {}) {
        SetReceiver(CommandId<T>(), callback
                                        ? std::make_shared<RecordDeserializer<T>>(std::move(callback), std::move(label))
                                        : nullptr);
    }
    void SetMessageReceiver(std::string_view name, MessageDeserializer::ActionDelegate callback,
                            std::string label = {});
    void SetMessageReceiver(int32_t cmd, MessageDeserializer::ActionDelegate callback, std::string label = {});

protected:
    void OnCloseImpl(const std::string& description) override;
    bool CheckReceivedData(int32_t cmd, int32_t seq, RequestData& request, bool isRequest) override;
    Task<Quarn::NetPayload> OnReceiveData(int32_t cmd, std::span<const uint8_t> payload, bool isRequest) override;

private:
    Requester MakeRequester(const std::string& name, Quarn::ByteStreamPoolAllocator buffer);
    void SetReceiver(int32_t cmd, std::shared_ptr<IMessageReceiver> receiver);
};

} // namespace Game
