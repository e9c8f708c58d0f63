#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "base/Lifetime.h"
#include "protocol/messages/CommandId.h"
#include "serialization/DataSerializer.h"
#include "serialization/net/NetClient.h"
#include "server/LinkLog.h"
#include "server/PeerLedger.h"

namespace Game {

using Quarn::NetPayload;
using Quarn::Task;
using Quarn::Weak;

/// The server's side of one link: what it knows of the peer, and how it answers. A session ends with its link, so
/// others refer to it through `Weak` handles and need not be told.
class Session : public Quarn::Tracked {
public:
    /// The lines that the peer causes count against `logShare`.
    explicit Session(Quarn::NetClient& link, LogShare logShare = {}) : mLink(link), mLog(std::move(logShare)) {}
    virtual ~Session() = default;

    /// Every request gets an envelope, whatever goes wrong with it.
    Task<NetPayload> Receive(int32_t cmd, std::span<const uint8_t> payload, bool isRequest);

    /// Never before the link's first reply: a push carries the sequence number 0 and would complete request 0.
    void Push(int32_t cmd, std::span<const uint8_t> payload) { mLink.Send(cmd, payload); }

    template <class Record>
    void Push(const Record& record) {
        Push(CommandId<Record>(), Quarn::DataSerializer::PoolSerialize(record));
    }

    void Close(std::string description) { mLink.Close(std::move(description)); }

    /// For the link's socket: its failed writes count against the same share as the peer's other lines.
    Quarn::TcpSocket::FailureTeller FailureTeller() const { return mLog.FailureTeller(); }

    /// Where the lines go that the peer causes, so that it cannot flood the log.
    LinkLog& Log() { return mLog; }

    /// Lifts the limits under which the link of a stranger lives, and tells how much closing the link would now cost
    /// its peer.
    std::function<void(Standing)> OnLogIn;
    std::function<void()> OnLogOut;

protected:
    /// Once the peer has shown who it is, and again whenever it comes to stand higher.
    void ReportLogIn(Standing standing = Standing::Player) const {
        if (OnLogIn) {
            OnLogIn(standing);
        }
    }

    /// Once the peer is nobody again, while its link stays open.
    void ReportLogOut() const {
        if (OnLogOut) {
            OnLogOut();
        }
    }

    /// Answers a success, or throws a `Refusal`.
    virtual Task<NetPayload> OnRequest(int32_t cmd, std::span<const uint8_t> payload) = 0;
    /// Takes what is not a request. By default that is dropped.
    virtual void OnMessage(int32_t /*cmd*/, std::span<const uint8_t> /*payload*/) {}

private:
    Quarn::NetClient& mLink;
    LinkLog mLog;
};

} // namespace Game
