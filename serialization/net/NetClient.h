#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Task.h"
#include "serialization/ByteStream.h"

namespace Quarn {

class ByteMeter;
class SynchronizationContext;

using NetPayload = std::vector<uint8_t>;

/// A request that was not answered in time.
class TimeoutError : public IOError {
public:
    using IOError::IOError;
};

/// A value that travels as its memory image.
template <class T>
concept PlainValue = std::is_trivially_copyable_v<T> && !std::convertible_to<const T&, std::span<const uint8_t>>;

/// The half of a connection that is the same for every transport: it frames messages (docs/protocol.md), matches
/// replies to requests by their sequence numbers, times requests out, and closes exactly once per connection.
///
/// A link belongs to the thread that made it. Requests are made and completed there and the close hook runs there;
/// `Send`, `Close` and `IsConnected` may be called from anywhere. The network thread calls virtual functions of an open
/// link, so close a link of a derived class before you destroy it.
class NetClient {
public:
    static constexpr int32_t MAX_BODY_SIZE = 16 << 20;
    static constexpr int32_t MAX_MESSAGES_PER_UPDATE = 100;
    /// Why a link closes whose peer has sent more than `SetMaxQueuedBytes` allows.
    static constexpr const char* RECEIVE_OVERFLOW = "receive overflow";

    struct RequestData {
        std::optional<CompletionSource<NetPayload>> TCS;
        /// When it was sent, on the clock of `Update`. Absent until the connection has seen that clock.
        std::optional<uint32_t> Time;
        int32_t Cmd = 0;

        /// Command 0 is reserved for this.
        bool IsNull() const { return Cmd == 0; }
    };

    struct ReceiveData {
        /// Of exactly the body's size, and not pooled, since it may wait on the queue for long.
        ByteStream ContentBuffer;
        int32_t Cmd = 0;
        int32_t Seq = 0;
        bool IsRequest = false;
    };

    /// Handles what is not a reply, unless `OnReceiveData` is overridden.
    std::function<Task<NetPayload>(int32_t cmd, std::span<const uint8_t> payload, bool isRequest)> OnReceiveDataHandler;
    /// The seconds that a request may wait.
    int32_t SendTimeOut = 10;

    NetClient();
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;
    virtual ~NetClient();

    /// Keeps received messages for `Update`. Without the queue they are handled on the network thread, and their
    /// handlers must not wait for anything.
    NetClient& UseReceiveQueue();

    virtual bool IsConnected() const = 0;

    /// Opens the link. The owner calls it once after the transport has connected.
    virtual void StartReceive();

    /// Times out one overdue request, closes a link past its deadline, then handles queued messages. `time` counts
    /// seconds.
    virtual void Update(uint32_t time);

    /// A frame whose body is larger closes the link. An owner lowers it for a peer that has yet to say who it is, and
    /// raises it again once the peer has; at most `MAX_BODY_SIZE`.
    void SetMaxBodySize(int32_t size);

    /// The messages that one `Update` handles at most, so that a server whose links take turns serves each of them soon
    /// however much the others have sent.
    void SetMaxMessagesPerUpdate(int32_t count);

    /// What the messages waiting for `Update` may take before the link closes; a server lowers it for its peers.
    void SetMaxQueuedBytes(size_t bytes);
    /// What the messages waiting for `Update` take now, so that a server can hold all its links to one budget.
    size_t QueuedBytes() const;
    /// Counts the buffer of the arriving frame and the messages that wait for `Update` into the meter, from now until
    /// the link ends; a server holds its links to one budget with it.
    void SetMeter(std::shared_ptr<ByteMeter> meter);
    /// Null until one is set. For the owner's thread.
    const std::shared_ptr<ByteMeter>& Meter() const { return mMeter; }

    /// Closes the link at the first `Update` that comes `seconds` or more after now, on the clock of `Update`. A later
    /// call replaces the deadline and none lifts it; a new connection starts without one.
    void SetDeadline(std::optional<int32_t> seconds);

    /// Fails the pending requests with an `IOError`, drops the queued messages and runs the close hook. Does nothing to
    /// a closed link. Afterwards the owner may connect again.
    virtual void Close(std::string description = {});

    /// On the owner's thread: completes a close that another thread has begun, ahead of the posted call that would.
    void FinishClose();

    /// Sends at once, awaited or not. Fails with an `IOError` when the link is closed or closes before the reply.
    Task<NetPayload> Request(int32_t cmd, std::span<const uint8_t> data);

    template <PlainValue T>
    Task<NetPayload> Request(int32_t cmd, const T& value) {
        return Request(cmd, Written(value).Span());
    }

    template <PlainValue T>
        requires(!std::same_as<T, uint8_t>)
    Task<NetPayload> Request(int32_t cmd, const std::vector<T>& values) {
        return Request(cmd, Written(values).Span());
    }

    virtual void Send(int32_t cmd, std::span<const uint8_t> data, bool isRequest, int32_t seq);

    /// A push: a message that expects no reply.
    void Send(int32_t cmd, std::span<const uint8_t> data) { Send(cmd, data, false, 0); }

    /// Writes one whole frame (docs/protocol.md) into an empty stream: what `Send` puts on the wire.
    static void WriteFrame(ByteStream& frame, int32_t cmd, std::span<const uint8_t> data, bool isRequest, int32_t seq);

    template <PlainValue T>
    void Send(int32_t cmd, const T& value) {
        Send(cmd, Written(value).Span());
    }

    template <PlainValue T>
        requires(!std::same_as<T, uint8_t>)
    void Send(int32_t cmd, const std::vector<T>& values) {
        Send(cmd, Written(values).Span());
    }

protected:
    /// What other threads keep of a link. It outlives the link, and its lock guards all that they touch.
    struct Anchor {
        std::recursive_mutex Mutex;
        /// Null once the link is being destroyed.
        NetClient* Link = nullptr;
        /// Grows with every close, so that late news of an old connection can be told from news of the present one.
        uint64_t Connection = 0;
    };

    /// Releases the transport. Runs once per close, on the owner's thread.
    virtual void OnCloseImpl(const std::string& description) = 0;
    /// Starts one receive into `buffer`, which ends in `Receive` or `Close`.
    virtual void ReceiveImpl(std::span<uint8_t> buffer) = 0;
    /// Takes one whole frame.
    virtual void SendImpl(std::span<const uint8_t> frame) = 0;

    /// Throws a `FormatError` for a body that is too short for its header; the transport closes the link with it.
    virtual void Receive(int32_t receiveSize);
    virtual Task<> ReceiveDataHandle(ReceiveData data);

    /// Asked on the network thread, under the link's lock, once a frame's body has arrived: false drops the message
    /// there, before it is copied or queued. By default every message is taken.
    virtual bool TakesMessage(int32_t /*cmd*/, bool /*isRequest*/) { return true; }

    /// Answers false to swallow a message. For a reply, `request` becomes the request that waited for it.
    virtual bool CheckReceivedData(int32_t cmd, int32_t seq, RequestData& request, bool isRequest);

    /// Handles a push, which must be answered with nothing, or a request of the peer. A failure is logged.
    virtual Task<NetPayload> OnReceiveData(int32_t cmd, std::span<const uint8_t> payload, bool isRequest);

    /// What the link keeps for the frame that is arriving.
    size_t ReceiveBufferSize() const;

    const std::shared_ptr<Anchor>& GetAnchor() const { return mAnchor; }
    const std::shared_ptr<SynchronizationContext>& OwnerContext() const { return mSyncCxt; }
    std::unique_lock<std::recursive_mutex> Lock() const { return std::unique_lock(mAnchor->Mutex); }
    /// Whether the link has closed and its hook has yet to run.
    bool IsClosing() const;
    /// Shuts other threads out for good. The destructor of each transport begins with it, while the object is still
    /// whole.
    void Detach();

private:
    static constexpr int32_t LENGTH_SIZE = sizeof(int32_t);

    template <class T>
    static ByteStreamPoolAllocator Written(const T& value) {
        ByteStreamPoolAllocator pooled = ByteStreamPoolAllocator::Create(sizeof(T));
        pooled.Stream.Push(value);
        return pooled;
    }

    void TryAllocReceiveBuffer(int32_t newSize);
    /// Under the lock.
    void CountHeld();
    void ClearReceiveState();
    void ReceiveLength();
    void ReceiveBody();
    void Enqueue(ReceiveData data);
    std::optional<ReceiveData> Dequeue();
    void Complete(RequestData request, std::span<const uint8_t> reply);

    std::optional<uint32_t> Now() const;
    void TimeOutOneRequest(uint32_t time);
    void CloseWhenPastDeadline(uint32_t time);
    bool BeginClose(std::string description);
    uint64_t Connection() const;

    const std::shared_ptr<Anchor> mAnchor = std::make_shared<Anchor>();
    const std::shared_ptr<SynchronizationContext> mSyncCxt;

    std::map<int32_t, RequestData> mSending;
    int32_t mSeq = 0;
    /// The time of this connection's last `Update`, and what the steady clock showed then.
    std::optional<uint32_t> mTime;
    int64_t mSteadyMilliseconds = 0;
    /// Seconds from the next `Update`, when the deadline was set before the connection had seen its clock.
    std::optional<int32_t> mDeadlineFromUpdate;
    std::optional<uint32_t> mDeadline;

    std::vector<uint8_t> mReceiveBuffer;
    int32_t mMaxBodySize = MAX_BODY_SIZE;
    int32_t mReceivePosition = 0;
    int32_t mReceiveSize = LENGTH_SIZE;
    /// Whether the length is known and the body is being received.
    bool mIsReceiveHead = false;
    std::optional<std::deque<ReceiveData>> mReceiveDatas;
    size_t mQueuedBytes = 0;
    size_t mMaxQueuedBytes;
    int32_t mMaxMessagesPerUpdate = MAX_MESSAGES_PER_UPDATE;
    std::shared_ptr<ByteMeter> mMeter;

    bool mIsClosed = true;
    /// What a close has left for the owner's thread to do.
    std::map<int32_t, RequestData> mAbandoned;
    std::optional<std::string> mCloseDescription;

    TaskScope mHandlers;
};

} // namespace Quarn
