/*
 * Carries a link's bytes over a `NetSocket`, between the network thread that reads them and the
 * thread that owns the link. A receive names a buffer, and `Feed` fills it on the network thread,
 * under the anchor's mutex. A connect completes on the owner's thread, by way of its context.
 */
#include "serialization/net/SocketNetClient.h"

#include <algorithm>

#include "base/logging/FDebug.h"
#include "serialization/net/ByteMeter.h"
#include "serialization/net/SynchronizationContext.h"

namespace Quarn {

SocketNetClient::~SocketNetClient() {
    Detach();
    if (mSock) {
        mSock->Close({});
    }
}

std::shared_ptr<NetSocket> SocketNetClient::Sock() const {
    const auto lock = Lock();
    return mSock;
}

void SocketNetClient::SetSock(std::shared_ptr<NetSocket> socket) {
    const auto lock = Lock();
    mSock = std::move(socket);
    // A new socket needs a `StartReading` of its own, and a buffer named for the old connection
    // must not be filled from the new one.
    mIsReading = false;
    mWanted = {};
}

bool SocketNetClient::IsConnected() const {
    const auto lock = Lock();
    return mSock && mSock->IsOpen() && !IsClosing();
}

Task<bool> SocketNetClient::ConnectWith(std::function<void(NetSocket::ConnectHandler)> open) {
    FDebug::Assert(!IsConnected(), "already connected");
    // The link may be destroyed during the wait below, so the anchor is held here and asked before
    // any member is touched again.
    const std::shared_ptr<Anchor> anchor = GetAnchor();
    FinishClose();

    const CompletionSource<std::shared_ptr<NetSocket>> opened;
    open([opened, owner = OwnerContext()](std::shared_ptr<NetSocket> socket) {
        // The handler runs on the network thread; posting makes the coroutine go on in the owner's
        // `RunPosted`.
        owner->Post([opened, socket = std::move(socket)] { opened.SetResult(socket); });
    });
    std::shared_ptr<NetSocket> socket = co_await opened.Wait();
    if (anchor->Link == nullptr) {
        co_return false;
    }

    // Of two connects that run side by side, the first to succeed holds.
    if (!IsConnected()) {
        FinishClose();
        SetSock(std::move(socket));
    }
    // A connect that comes second drops its own socket, yet still answers true while the first
    // one's connection holds.
    co_return IsConnected();
}

void SocketNetClient::OnCloseImpl(const std::string& description) {
    if (const std::shared_ptr<NetSocket> socket = Sock()) {
        SetSock(nullptr);
        socket->Close(description);
    }
}

void SocketNetClient::SendImpl(std::span<const uint8_t> frame) {
    if (const std::shared_ptr<NetSocket> socket = Sock()) {
        socket->Send(frame);
    }
}

void SocketNetClient::ReceiveImpl(std::span<uint8_t> buffer) {
    mWanted = buffer;
    // Reading starts with the first receive on a socket; later ones only name the next buffer.
    if (!std::exchange(mIsReading, true)) {
        mSock->StartReading(MakeReader());
    }
}

NetSocket::Reader SocketNetClient::MakeReader() {
    // The connection is noted now and compared under the lock, so a late callback from an earlier
    // socket does nothing to its successor.
    const auto whileOpen = [anchor = GetAnchor(), connection = GetAnchor()->Connection](const auto& action) {
        const std::lock_guard lock(anchor->Mutex);
        if (anchor->Connection == connection) {
            action();
        }
    };
    const auto onBytes = [=, this, owner = OwnerContext()](std::span<const uint8_t> bytes) {
        whileOpen([&] { Feed(bytes); });
        // Only now, or the owner would wake up just to wait for the lock.
        owner->Wake();
    };
    return {onBytes, [=, this](const std::string& reason) { whileOpen([&] { Close(reason); }); }};
}

/// The socket reads ahead, so one read may complete any number of receives.
void SocketNetClient::Feed(std::span<const uint8_t> bytes) {
    if (Meter()) {
        Meter()->NoteArrival();
    }
    try {
        while (!bytes.empty() && !mWanted.empty()) {
            const size_t count = std::min(bytes.size(), mWanted.size());
            // The buffer is cleared before `Receive`, which may name the next one. If 10 bytes
            // arrive for a buffer of 4, the other 6 go to the buffer named then.
            std::copy_n(bytes.begin(), count, std::exchange(mWanted, {}).begin());
            bytes = bytes.subspan(count);
            Receive(static_cast<int32_t>(count));
        }
    } catch (const std::exception& error) {
        Close(error.what());
    }
}

} // namespace Quarn
