#include "serialization/net/NetClient.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "base/logging/FDebug.h"
#include "base/math/Arithmetic.h"
#include "serialization/VInt.h"
#include "serialization/net/ByteMeter.h"
#include "serialization/net/SynchronizationContext.h"

namespace Quarn {

namespace {

constexpr int32_t INITIAL_RECEIVE_CAPACITY = 128;
constexpr int32_t MAX_RECEIVE_STEP = 16 << 10;
/// A buffer grown past this for one large frame is given back after it, so that one frame cannot hold memory for the
/// rest of the connection.
constexpr size_t MAX_KEPT_RECEIVE_BUFFER = 64 << 10;
constexpr size_t MAX_HEAD_SIZE = sizeof(int32_t) + sizeof(uint8_t) + VInt::MAX_SIZE + sizeof(int32_t);
constexpr size_t MAX_STACK_PAYLOAD = 51199;

/// A peer that sends faster than `Update` handles must not be able to use up the memory.
constexpr size_t MAX_QUEUED_BYTES = 64 << 20;

/// A block of the system's allocator carries a header and comes in steps of 16 bytes; a shared block also has its
/// counts in front.
constexpr size_t BLOCK_OVERHEAD = 2 * sizeof(void*) + sizeof(size_t);
constexpr size_t BLOCK_STEP = 16;

/// What a queued message takes in truth: its place on the queue and the block of its body.
size_t FootprintOf(const NetClient::ReceiveData& data) {
    const size_t block = static_cast<size_t>(data.ContentBuffer.Capacity()) + BLOCK_OVERHEAD;
    return sizeof(data) + (block + BLOCK_STEP - 1) / BLOCK_STEP * BLOCK_STEP;
}

int64_t SteadyMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

} // namespace

NetClient::NetClient() : mSyncCxt(SynchronizationContext::Current()), mMaxQueuedBytes(MAX_QUEUED_BYTES) {
    mAnchor->Link = this;
    TryAllocReceiveBuffer(INITIAL_RECEIVE_CAPACITY);
}

NetClient::~NetClient() {
    Detach();
    if (mMeter) {
        mMeter->Set(ByteMeter::Part::Frame, 0);
        mMeter->Set(ByteMeter::Part::Queue, 0);
    }
}

void NetClient::Detach() {
    const auto lock = Lock();
    mAnchor->Link = nullptr;
    ++mAnchor->Connection;
}

NetClient& NetClient::UseReceiveQueue() {
    const auto lock = Lock();
    if (!mReceiveDatas) {
        mReceiveDatas.emplace();
    }
    return *this;
}

uint64_t NetClient::Connection() const {
    const auto lock = Lock();
    return mAnchor->Connection;
}

void NetClient::Send(int32_t cmd, std::span<const uint8_t> data, bool isRequest, int32_t seq) {
    uint8_t onStack[MAX_HEAD_SIZE + MAX_STACK_PAYLOAD];
    ByteStream frame = data.size() <= MAX_STACK_PAYLOAD
                           ? ByteStream(onStack, 0)
                           : ByteStreamPoolAllocator::Create(static_cast<int32_t>(MAX_HEAD_SIZE + data.size())).Stream;
    WriteFrame(frame, cmd, data, isRequest, seq);
    SendImpl(frame);
}

void NetClient::WriteFrame(ByteStream& frame, int32_t cmd, std::span<const uint8_t> data, bool isRequest, int32_t seq) {
    frame.Advance(LENGTH_SIZE);
    frame.Push<uint8_t>(isRequest);
    frame.PushVInt(seq);
    frame.Push(cmd);
    frame.CopyFrom(data);
    frame.Position = 0;
    frame.Push<int32_t>(frame.Length - LENGTH_SIZE);
}

Task<NetPayload> NetClient::Request(int32_t cmd, std::span<const uint8_t> data) {
    const CompletionSource<NetPayload> reply;
    auto lock = Lock();
    if (mIsClosed || !IsConnected()) {
        reply.SetException(std::make_exception_ptr(IOError("not connected")));
        return reply.Wait();
    }
    const int32_t seq = std::exchange(mSeq, WrapAdd(mSeq, 1));
    const bool isNew = mSending.try_emplace(seq, RequestData{reply, Now(), cmd}).second;
    FDebug::Assert(isNew, "request {0} is already pending", seq);
    lock.unlock();

    Send(cmd, data, true, seq);
    return reply.Wait();
}

void NetClient::StartReceive() {
    const auto lock = Lock();
    if (IsConnected()) {
        mIsClosed = false;
        // The buffer grows with what has arrived, so a length that no body follows costs no memory.
        const int32_t end = std::min(mReceiveSize, mReceivePosition + MAX_RECEIVE_STEP);
        TryAllocReceiveBuffer(end);
        ReceiveImpl({mReceiveBuffer.data() + mReceivePosition, mReceiveBuffer.data() + end});
    }
}

void NetClient::Receive(int32_t receiveSize) {
    const auto lock = Lock();
    if (mIsClosed) {
        return;
    }
    if (receiveSize == 0) {
        Close("receive size zero");
        return;
    }

    const uint64_t connection = mAnchor->Connection;
    mReceivePosition += receiveSize;
    if (mReceivePosition >= mReceiveSize) {
        mIsReceiveHead ? ReceiveBody() : ReceiveLength();
    }
    if (mAnchor->Connection == connection) {
        StartReceive();
    }
}

void NetClient::ReceiveLength() {
    int32_t length = 0;
    std::memcpy(&length, mReceiveBuffer.data(), LENGTH_SIZE);
    if (length <= 0 || length > mMaxBodySize) {
        Close("receive size error");
        return;
    }
    mReceiveSize = length;
    mReceivePosition = 0;
    mIsReceiveHead = true;
}

void NetClient::ReceiveBody() {
    ByteStream body(std::span<const uint8_t>(mReceiveBuffer.data(), static_cast<size_t>(mReceiveSize)));
    ReceiveData data;
    data.IsRequest = body.Read<uint8_t>() != 0;
    data.Seq = static_cast<int32_t>(body.ReadVInt());
    data.Cmd = body.Read<int32_t>();
    const bool isTaken = TakesMessage(data.Cmd, data.IsRequest);
    if (isTaken) {
        data.ContentBuffer = ByteStream::CopyOf(body.RemainingSpan());
    }
    ClearReceiveState();
    if (mReceiveBuffer.size() > MAX_KEPT_RECEIVE_BUFFER) {
        mReceiveBuffer = std::vector<uint8_t>(INITIAL_RECEIVE_CAPACITY);
        CountHeld();
    }

    if (!isTaken) {
        return;
    }
    if (mReceiveDatas) {
        Enqueue(std::move(data));
    } else {
        mHandlers.Start(ReceiveDataHandle(std::move(data)));
    }
}

void NetClient::TryAllocReceiveBuffer(int32_t newSize) {
    if (std::ssize(mReceiveBuffer) < newSize) {
        mReceiveBuffer.resize(static_cast<size_t>(newSize));
        CountHeld();
    }
}

void NetClient::SetMeter(std::shared_ptr<ByteMeter> meter) {
    const auto lock = Lock();
    mMeter = std::move(meter);
    CountHeld();
}

void NetClient::CountHeld() {
    if (mMeter) {
        mMeter->Set(ByteMeter::Part::Frame, mReceiveBuffer.capacity());
        mMeter->Set(ByteMeter::Part::Queue, mQueuedBytes);
    }
}

size_t NetClient::ReceiveBufferSize() const {
    const auto lock = Lock();
    return mReceiveBuffer.size();
}

void NetClient::SetMaxBodySize(int32_t size) {
    const auto lock = Lock();
    mMaxBodySize = std::clamp(size, 1, MAX_BODY_SIZE);
}

void NetClient::SetMaxMessagesPerUpdate(int32_t count) {
    mMaxMessagesPerUpdate = std::max(count, 1);
}

void NetClient::SetMaxQueuedBytes(size_t bytes) {
    const auto lock = Lock();
    mMaxQueuedBytes = bytes;
}

size_t NetClient::QueuedBytes() const {
    const auto lock = Lock();
    return mQueuedBytes;
}

void NetClient::ClearReceiveState() {
    mIsReceiveHead = false;
    mReceivePosition = 0;
    mReceiveSize = LENGTH_SIZE;
}

void NetClient::Enqueue(ReceiveData data) {
    mQueuedBytes += FootprintOf(data);
    if (mQueuedBytes > mMaxQueuedBytes) {
        Close(RECEIVE_OVERFLOW);
        return;
    }
    mReceiveDatas->push_back(std::move(data));
    CountHeld();
}

std::optional<NetClient::ReceiveData> NetClient::Dequeue() {
    const auto lock = Lock();
    if (!mReceiveDatas || mReceiveDatas->empty()) {
        return std::nullopt;
    }
    ReceiveData data = std::move(mReceiveDatas->front());
    mReceiveDatas->pop_front();
    mQueuedBytes -= FootprintOf(data);
    CountHeld();
    return data;
}

Task<> NetClient::ReceiveDataHandle(ReceiveData data) {
    // The handler may close the link, connect it anew or destroy it; none of these may get its answer.
    const std::shared_ptr<Anchor> anchor = mAnchor;
    const uint64_t connection = Connection();
    try {
        RequestData request;
        if (!CheckReceivedData(data.Cmd, data.Seq, request, data.IsRequest)) {
            co_return;
        }
        if (!request.IsNull()) {
            Complete(std::move(request), data.ContentBuffer);
            co_return;
        }

        const NetPayload answer = co_await OnReceiveData(data.Cmd, data.ContentBuffer, data.IsRequest);
        if (const std::lock_guard lock(anchor->Mutex); anchor->Connection != connection || !IsConnected()) {
            co_return;
        }
        FDebug::Assert(data.IsRequest || answer.empty(), "{0} non request, need return empty", data.Cmd);
        if (data.IsRequest) {
            Send(data.Cmd, answer, false, data.Seq);
        }
    } catch (const std::exception& error) {
        FDebug::Error(FDebug::Describe(error));
    }
}

void NetClient::Complete(RequestData request, std::span<const uint8_t> reply) {
    NetPayload copy(reply.begin(), reply.end());
    if (mSyncCxt->IsCurrent()) {
        request.TCS->SetResult(std::move(copy));
    } else {
        mSyncCxt->Post([source = std::move(*request.TCS), copy = std::move(copy)] { source.SetResult(copy); });
    }
}

bool NetClient::CheckReceivedData(int32_t /*cmd*/, int32_t seq, RequestData& request, bool isRequest) {
    auto lock = Lock();
    if (seq == mSeq) {
        mSeq = WrapAdd(seq, isRequest ? 1 : 0);
        return true;
    }
    if (auto pending = mSending.extract(seq)) {
        request = std::move(pending.mapped());
        return true;
    }
    if (isRequest) {
        std::string description = fmt::format("seq error local:{0}, remote:{1}", mSeq, seq);
        lock.unlock();
        Close(std::move(description));
    }
    return !isRequest;
}

Task<NetPayload> NetClient::OnReceiveData(int32_t cmd, std::span<const uint8_t> payload, bool isRequest) {
    FDebug::NotNull(OnReceiveDataHandler, "no handler for cmd:{0}", cmd);
    return OnReceiveDataHandler(cmd, payload, isRequest);
}

void NetClient::Update(uint32_t time) {
    const std::shared_ptr<Anchor> anchor = mAnchor;
    TimeOutOneRequest(time);
    CloseWhenPastDeadline(time);

    // Any handler or waiter may destroy the link.
    for (int32_t handled = 0; anchor->Link != nullptr; ++handled) {
        if (handled == mMaxMessagesPerUpdate) {
            mSyncCxt->Wake();
            return;
        }
        std::optional<ReceiveData> data = Dequeue();
        if (!data) {
            return;
        }
        mHandlers.Start(ReceiveDataHandle(std::move(*data)));
    }
}

std::optional<uint32_t> NetClient::Now() const {
    if (!mTime) {
        return std::nullopt;
    }
    // A long frame must not count against a request that was sent at its end.
    return *mTime + static_cast<uint32_t>((SteadyMilliseconds() - mSteadyMilliseconds) / std::milli::den);
}

void NetClient::TimeOutOneRequest(uint32_t time) {
    auto lock = Lock();
    mTime = time;
    mSteadyMilliseconds = SteadyMilliseconds();
    for (auto& [seq, request] : mSending) {
        request.Time = request.Time.value_or(time);
    }
    const auto overdue = std::ranges::find_if(mSending, [&](const auto& pending) {
        return static_cast<int32_t>(time - *pending.second.Time) >= SendTimeOut;
    });
    if (overdue == mSending.end()) {
        return;
    }

    // The link closes first: the waiter runs at once, and could otherwise close it for a reason of its own.
    const RequestData request = std::move(mSending.extract(overdue).mapped());
    const std::string text = fmt::format("send cmd:{0} timeout", request.Cmd);
    BeginClose(text);
    lock.unlock();

    const std::shared_ptr<Anchor> anchor = mAnchor;
    request.TCS->SetException(std::make_exception_ptr(TimeoutError(text)));
    if (anchor->Link != nullptr) {
        FinishClose();
    }
}

void NetClient::SetDeadline(std::optional<int32_t> seconds) {
    const auto lock = Lock();
    const std::optional<uint32_t> now = Now();
    mDeadlineFromUpdate = now ? std::nullopt : seconds;
    mDeadline = now && seconds ? std::optional(*now + static_cast<uint32_t>(*seconds)) : std::nullopt;
}

void NetClient::CloseWhenPastDeadline(uint32_t time) {
    auto lock = Lock();
    if (mDeadlineFromUpdate) {
        mDeadline = time + static_cast<uint32_t>(*std::exchange(mDeadlineFromUpdate, std::nullopt));
    }
    if (mDeadline && static_cast<int32_t>(time - *mDeadline) >= 0) {
        lock.unlock();
        Close("deadline");
    }
}

void NetClient::Close(std::string description) {
    if (!BeginClose(std::move(description))) {
        return;
    }
    if (mSyncCxt->IsCurrent()) {
        FinishClose();
        return;
    }
    mSyncCxt->Post([anchor = mAnchor] {
        if (anchor->Link != nullptr) {
            anchor->Link->FinishClose();
        }
    });
}

bool NetClient::BeginClose(std::string description) {
    const auto lock = Lock();
    if (std::exchange(mIsClosed, true)) {
        return false;
    }
    ++mAnchor->Connection;
    ClearReceiveState();
    mSeq = 0;
    mTime.reset();
    mDeadlineFromUpdate.reset();
    mDeadline.reset();
    if (mReceiveDatas) {
        mReceiveDatas->clear();
    }
    mQueuedBytes = 0;
    // A closed link may wait a turn for its server to remove it, and must not keep a large frame's memory meanwhile.
    if (mReceiveBuffer.size() > INITIAL_RECEIVE_CAPACITY) {
        mReceiveBuffer = std::vector<uint8_t>(INITIAL_RECEIVE_CAPACITY);
    }
    CountHeld();
    mAbandoned = std::exchange(mSending, {});
    mCloseDescription = std::move(description);
    return true;
}

bool NetClient::IsClosing() const {
    const auto lock = Lock();
    return mCloseDescription.has_value();
}

void NetClient::FinishClose() {
    const std::shared_ptr<Anchor> anchor = mAnchor;
    std::unique_lock lock(anchor->Mutex);
    if (!mCloseDescription) {
        return;
    }
    const std::string description = *mCloseDescription;
    const uint64_t connection = anchor->Connection;
    const std::map<int32_t, RequestData> abandoned = std::exchange(mAbandoned, {});
    lock.unlock();

    for (const auto& [seq, request] : abandoned) {
        request.TCS->SetException(std::make_exception_ptr(IOError(description)));
    }

    // A waiter may have destroyed the link, or have run the hook by connecting again.
    lock.lock();
    if (anchor->Connection != connection || !std::exchange(mCloseDescription, std::nullopt)) {
        return;
    }
    lock.unlock();
    OnCloseImpl(description);
}

} // namespace Quarn
