#include "serialization/net/TcpSocket.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <sys/resource.h>
#include <sys/socket.h>

#include "base/Errors.h"
#include "base/logging/FDebug.h"
#include "serialization/net/ByteMeter.h"
#include "serialization/net/NetworkThread.h"

namespace Quarn {

namespace asio = boost::asio;
using asio::ip::tcp;
using boost::system::error_code;
using std::chrono::milliseconds;

namespace {

/// As much as the system keeps for a server's socket, so that one read takes all that has come.
constexpr size_t READ_SIZE = 128 << 10;
constexpr milliseconds ACCEPT_RETRY_DELAY{100};
constexpr std::chrono::minutes FAILURES_FORGOTTEN_AFTER{1};

bool IsPort(int32_t port) {
    return port >= 0 && port <= std::numeric_limits<uint16_t>::max();
}

/// Every socket is read on the network thread and hands what it has read to its reader at once, so the sockets share
/// one buffer of that thread and hold nothing between reads: thousands of quiet peers cost no memory for what they
/// might send.
std::span<uint8_t> ReadBuffer() {
    thread_local std::vector<uint8_t> buffer(READ_SIZE);
    return buffer;
}

/// Senders write straight to the socket, which spares a frame the hop to the network thread. Only what the socket
/// does not take at once is kept, for that thread to write later.
class AsioTcpSocket final : public TcpSocket, public std::enable_shared_from_this<AsioTcpSocket> {
public:
    explicit AsioTcpSocket(tcp::socket socket)
        : mDescriptor(socket.native_handle()), mLinger(NetworkThread()), mSocket(std::move(socket)) {
        error_code ignored; // A socket that refuses this is broken, and its first read will say so.
        mSocket.set_option(tcp::no_delay(true), ignored);
    }

    ~AsioTcpSocket() override { TellFailures(); }

    bool IsOpen() const override { return mIsOpen; }

    std::string LocalAddress() override {
        const std::lock_guard lock(mSocketMutex);
        error_code ignored;
        return mSocket.local_endpoint(ignored).address().to_string();
    }

    std::string RemoteAddress() override {
        const std::lock_guard lock(mSocketMutex);
        error_code error;
        const tcp::endpoint peer = mSocket.remote_endpoint(error);
        return error ? std::string() : peer.address().to_string();
    }

    void SetMaxBacklog(size_t bytes) override {
        const std::lock_guard lock(mSendMutex);
        mMaxBacklog = bytes;
    }

    void TellFailuresTo(FailureTeller teller) override {
        const std::lock_guard lock(mSendMutex);
        mTellFailures = std::move(teller);
    }

    size_t BacklogBytes() const override { return mUnsent; }

    void SetSystemBuffers(int32_t bytes) override {
        const std::lock_guard lock(mSocketMutex);
        error_code ignored; // A socket that refuses this keeps the system's sizes, which bound it too.
        mSocket.set_option(asio::socket_base::send_buffer_size(bytes), ignored);
        mSocket.set_option(asio::socket_base::receive_buffer_size(bytes), ignored);
    }

    void SetMeter(std::shared_ptr<ByteMeter> meter) override {
        const std::lock_guard lock(mSendMutex);
        mMeter = std::move(meter);
        CountBacklog();
    }

    void GiveUp() override {
        const std::lock_guard lock(mSendMutex);
        mHasOverflowed = true;
        CloseNow();
    }

    int Release() override {
        mIsOpen = false;
        return mSocket.release();
    }

    void StartReading(Reader reader) override {
        mReader = std::move(reader);
        WaitToRead();
    }

    void Send(std::span<const uint8_t> bytes) override {
        const std::lock_guard lock(mSendMutex);
        if (!mIsOpen || mHasOverflowed) {
            return;
        }
        const bool isIdle = mBacklog.empty();
        if (isIdle) {
            bytes = bytes.subspan(Write(bytes));
        }
        if (mBacklog.size() - mBacklogSent + bytes.size() > mMaxBacklog) {
            mHasOverflowed = true;
            CloseNow();
        } else if (!bytes.empty()) {
            mBacklog.insert(mBacklog.end(), bytes.begin(), bytes.end());
            mUnsent = mBacklog.size() - mBacklogSent;
            CountBacklog();
            if (isIdle) {
                FlushWhenWritable();
            }
        }
    }

    void Close(const std::string& /*description*/) override {
        const std::lock_guard lock(mSendMutex);
        mIsOpen = false;
        if (mBacklog.empty()) {
            CloseNow();
            return;
        }
        mLinger.expires_after(milliseconds(LINGER_MILLISECONDS));
        mLinger.async_wait([self = shared_from_this()](error_code) {
            const std::lock_guard lock(self->mSendMutex);
            self->CloseNow();
        });
    }

private:
    void WaitToRead() {
        const std::lock_guard lock(mSocketMutex);
        mSocket.async_wait(tcp::socket::wait_read,
                           [self = shared_from_this()](error_code error) { self->OnReadable(error); });
    }

    void OnReadable(error_code error) {
        if (!error && !MayRead()) {
            return;
        }
        const std::span<uint8_t> buffer = ReadBuffer();
        size_t size = 0;
        if (!error) {
            error = ReadInto(buffer, size);
        }
        if (error == asio::error::would_block || error == asio::error::interrupted) {
            WaitToRead();
        } else if (!error) {
            mReader.OnBytes(buffer.first(size));
            WaitToRead();
        } else {
            // The reader hears first, so that whoever finds the socket closed also finds its link closed, with the
            // reason.
            mReader.OnEnd(mHasOverflowed ? SEND_OVERFLOW : error == asio::error::eof ? REMOTE_CLOSE : error.message());
            mIsOpen = false;
        }
    }

    /// Past the owner's budget the bytes stay in the system's buffers, which are bounded, until the owner has given
    /// memory back.
    bool MayRead() {
        std::shared_ptr<ByteMeter> meter;
        {
            const std::lock_guard lock(mSendMutex);
            meter = mMeter;
        }
        return !meter || meter->MayRead([weak = weak_from_this()] {
            if (const std::shared_ptr<AsioTcpSocket> self = weak.lock()) {
                asio::post(NetworkThread(), [self] { self->WaitToRead(); });
            }
        });
    }

    error_code ReadInto(std::span<uint8_t> buffer, size_t& size) {
        const std::lock_guard lock(mSocketMutex);
        if (!mSocket.is_open()) {
            return asio::error::operation_aborted;
        }
        const ssize_t read = recv(mDescriptor, buffer.data(), buffer.size(), MSG_DONTWAIT);
        if (read > 0) {
            size = static_cast<size_t>(read);
            return {};
        }
        return read == 0 ? error_code(asio::error::eof) : error_code(errno, asio::error::get_system_category());
    }

    /// Answers how many of the bytes are dealt with; after a failure, all are.
    size_t Write(std::span<const uint8_t> bytes) {
        const ssize_t written = send(mDescriptor, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (written >= 0 || errno == EAGAIN) {
            return static_cast<size_t>(std::max<ssize_t>(written, 0));
        }
        // A peer that has gone fails every write until the socket closes, so only the first error is kept.
        if (mFailures++ == 0) {
            mFirstFailure = errno;
        }
        return bytes.size();
    }

    /// Told elsewhere, since a log listener may itself send.
    void TellFailures() {
        if (mFailures == 0) {
            return;
        }
        asio::post(NetworkThread(), [tell = mTellFailures, failures = std::exchange(mFailures, 0),
                                     error = std::system_category().message(mFirstFailure)] {
            if (tell) {
                tell(failures, error);
            } else {
                FDebug::Print("{0} writes failed, the first with: {1}", failures, error);
            }
        });
    }

    void FlushWhenWritable() {
        const std::lock_guard lock(mSocketMutex);
        mSocket.async_wait(tcp::socket::wait_write, [self = shared_from_this()](error_code) { self->Flush(); });
    }

    void Flush() {
        const std::lock_guard lock(mSendMutex);
        if (mBacklog.empty()) {
            return;
        }
        mBacklogSent += Write(std::span(mBacklog).subspan(mBacklogSent));
        // Waiting for half keeps the cost of moving the rest linear.
        if (mBacklogSent * 2 >= mBacklog.size()) {
            const auto sent = static_cast<ptrdiff_t>(std::exchange(mBacklogSent, 0));
            mBacklog.erase(mBacklog.begin(), mBacklog.begin() + sent);
        }
        mUnsent = mBacklog.size() - mBacklogSent;
        if (mBacklog.empty()) {
            // A burst must not hold its memory for the rest of the connection.
            mBacklog.shrink_to_fit();
        }
        CountBacklog();
        if (!mBacklog.empty()) {
            FlushWhenWritable();
        } else if (!mIsOpen) {
            CloseNow();
        }
    }

    void CloseNow() {
        const std::lock_guard lock(mSocketMutex);
        error_code ignored;
        mSocket.close(ignored);
        mLinger.cancel();
        mBacklog = std::vector<uint8_t>();
        mBacklogSent = 0;
        mUnsent = 0;
        CountBacklog();
        TellFailures();
    }

    /// Under the lock for sending. What the backlog's block takes, which may be more than waits in it.
    void CountBacklog() {
        if (mMeter) {
            mMeter->Set(ByteMeter::Part::Backlog, mBacklog.capacity());
        }
    }

    std::atomic<bool> mIsOpen = true;
    std::atomic<bool> mHasOverflowed = false;
    Reader mReader;

    /// Sending has a lock of its own and goes past Asio: the answer often arrives before the system call has returned,
    /// and reading it must not wait for that.
    std::mutex mSendMutex;
    const int mDescriptor;
    std::vector<uint8_t> mBacklog;
    size_t mBacklogSent = 0;
    /// What `mBacklog` holds that has yet to be sent, for readers that do not take the lock.
    std::atomic<size_t> mUnsent = 0;
    size_t mMaxBacklog = MAX_BACKLOG;
    int64_t mFailures = 0;
    int mFirstFailure = 0;
    FailureTeller mTellFailures;
    std::shared_ptr<ByteMeter> mMeter;
    asio::steady_timer mLinger;

    /// Taken second. Neither lock is held while the reader runs.
    std::mutex mSocketMutex;
    tcp::socket mSocket;
};

/// One connect in its race against the clock. It lives on the network thread.
class Connector : public std::enable_shared_from_this<Connector> {
public:
    explicit Connector(NetSocket::ConnectHandler onDone) : mOnDone(std::move(onDone)) {}

    void Start(const std::string& host, int32_t port, milliseconds timeout) {
        const auto self = shared_from_this();
        mTimer.expires_after(timeout);
        mTimer.async_wait([self](error_code) { self->Finish(asio::error::timed_out); });
        mResolver.async_resolve(tcp::v4(), host, std::to_string(port), tcp::resolver::numeric_service,
                                [self](error_code error, const tcp::resolver::results_type& addresses) {
                                    error || !self->mOnDone ? self->Finish(error) : self->ConnectTo(addresses);
                                });
    }

private:
    void ConnectTo(const tcp::resolver::results_type& addresses) {
        asio::async_connect(mSocket, addresses, [self = shared_from_this()](error_code error, const tcp::endpoint&) {
            self->Finish(error);
        });
    }

    void Finish(error_code error) {
        const NetSocket::ConnectHandler onDone = std::exchange(mOnDone, nullptr);
        if (!onDone) {
            return;
        }
        mTimer.cancel();
        mResolver.cancel();
        if (error) {
            mSocket.close(error);
            onDone(nullptr);
        } else {
            onDone(std::make_shared<AsioTcpSocket>(std::move(mSocket)));
        }
    }

    NetSocket::ConnectHandler mOnDone;
    tcp::resolver mResolver{NetworkThread()};
    tcp::socket mSocket{NetworkThread()};
    asio::steady_timer mTimer{NetworkThread()};
};

} // namespace

void TcpSocket::Connect(const std::string& host, int32_t port, int32_t timeoutMilliseconds, ConnectHandler onDone) {
    if (host.empty() || !IsPort(port)) {
        FDebug::Warn("cannot connect to {0}:{1}", host, port);
        asio::post(NetworkThread(), [onDone = std::move(onDone)] { onDone(nullptr); });
        return;
    }
    asio::post(NetworkThread(), [=, onDone = std::move(onDone)] {
        std::make_shared<Connector>(onDone)->Start(host, port, milliseconds(timeoutMilliseconds));
    });
}

namespace {

/// The peers that listeners have accepted and that are still there, which all hold descriptors of the one table of the
/// process.
class PeerCount {
public:
    /// Shared with every counted socket, which may end after the statics.
    static const std::shared_ptr<PeerCount>& OfProcess() {
        static const auto count = std::make_shared<PeerCount>();
        return count;
    }

    /// Whether the peers, the newest included, have left the process no more than `reserve` descriptors.
    bool IsCrowded(int64_t reserve) const {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        const std::lock_guard lock(mMutex);
        return limit.rlim_cur != RLIM_INFINITY && mOpen + reserve > static_cast<int64_t>(limit.rlim_cur);
    }

    std::shared_ptr<TcpSocket> Counted(tcp::socket peer) {
        const std::lock_guard lock(mMutex);
        ++mOpen;
        return {new AsioTcpSocket(std::move(peer)), [count = OfProcess()](AsioTcpSocket* socket) {
                    delete socket; // NOLINT(cppcoreguidelines-owning-memory): the deleter of a counted socket
                    count->Remove();
                }};
    }

    /// `onRoom` runs on the network thread once a peer has gone.
    void WaitForRoom(std::function<void()> onRoom) {
        const std::lock_guard lock(mMutex);
        mWaiting.push_back(std::move(onRoom));
    }

private:
    void Remove() {
        std::vector<std::function<void()>> waiting;
        {
            const std::lock_guard lock(mMutex);
            --mOpen;
            waiting = std::exchange(mWaiting, {});
        }
        for (std::function<void()>& onRoom : waiting) {
            asio::post(NetworkThread(), std::move(onRoom));
        }
    }

    mutable std::mutex mMutex;
    int64_t mOpen = 0;
    std::vector<std::function<void()>> mWaiting;
};

} // namespace

struct TcpListener::Acceptor : std::enable_shared_from_this<Acceptor> {
    void AcceptNext() {
        Socket.async_accept([self = shared_from_this()](error_code error, tcp::socket peer) {
            const std::lock_guard lock(self->Mutex);
            if (!self->Socket.is_open()) {
                return;
            }
            if (error) {
                self->AcceptLater(error);
                return;
            }
            const std::shared_ptr<TcpSocket> socket = self->Peers->Counted(std::move(peer));
            if (self->Crowding.OnCrowded && self->Peers->IsCrowded(self->Crowding.Reserve)) {
                self->WaitForRoom();
                self->Crowding.OnCrowded(socket);
            } else {
                self->AcceptNext();
                self->OnAccept(socket);
            }
        });
    }

    /// Until the owner has made room for the newcomer, another could only take the last descriptors. Should the room
    /// be slow to come, as when a closed peer lingers to deliver what it was sent, the next newcomer makes room too.
    void WaitForRoom() {
        IsWaitingForRoom = true;
        const auto resume = [weak = weak_from_this()] {
            if (const std::shared_ptr<Acceptor> self = weak.lock()) {
                const std::lock_guard lock(self->Mutex);
                if (std::exchange(self->IsWaitingForRoom, false) && self->Socket.is_open()) {
                    self->Retry.cancel();
                    self->AcceptNext();
                }
            }
        };
        Peers->WaitForRoom(resume);
        Retry.expires_after(ACCEPT_RETRY_DELAY);
        Retry.async_wait([resume](error_code) { resume(); });
    }

    /// Running out of descriptors passes as links close, and must leave a server neither deaf for good nor silent. At
    /// the limit every accept fails, even the one right after a link has closed, so a run of failures ends only once
    /// they have stopped for a while.
    void AcceptLater(error_code error) {
        const auto now = std::chrono::steady_clock::now();
        if (!LastFailure || now - *LastFailure > FAILURES_FORGOTTEN_AFTER) {
            FDebug::Warn("cannot accept connections on port {0}: {1}; trying again until it can", Port,
                         error.message());
        }
        LastFailure = now;
        Retry.expires_after(ACCEPT_RETRY_DELAY);
        Retry.async_wait([self = shared_from_this()](error_code) {
            const std::lock_guard lock(self->Mutex);
            self->AcceptNext();
        });
    }

    const std::shared_ptr<PeerCount> Peers = PeerCount::OfProcess();
    std::mutex Mutex;
    tcp::acceptor Socket{NetworkThread()};
    asio::steady_timer Retry{NetworkThread()};
    AcceptHandler OnAccept;
    TcpListener::Crowding Crowding;
    bool IsWaitingForRoom = false;
    int32_t Port = 0;
    std::optional<std::chrono::steady_clock::time_point> LastFailure;
};

TcpListener::TcpListener(const std::string& address, int32_t port, int32_t backlog, AcceptHandler onAccept,
                         Crowding crowding)
    : mAcceptor(std::make_shared<Acceptor>()) {
    tcp::acceptor& socket = mAcceptor->Socket;
    try {
        if (!IsPort(port)) {
            throw boost::system::system_error(asio::error::invalid_argument);
        }
        socket.open(tcp::v4());
        socket.set_option(tcp::acceptor::reuse_address(true));
        socket.bind({asio::ip::make_address_v4(address), static_cast<uint16_t>(port)});
        socket.listen(backlog);
        mPort = socket.local_endpoint().port();
    } catch (const boost::system::system_error& error) {
        throw IOError(fmt::format("cannot listen on {0}:{1}: {2}", address, port, error.code().message()));
    }
    const std::lock_guard lock(mAcceptor->Mutex);
    mAcceptor->OnAccept = std::move(onAccept);
    mAcceptor->Crowding = std::move(crowding);
    mAcceptor->Port = mPort;
    mAcceptor->AcceptNext();
}

TcpListener::TcpListener(const std::string& address, int32_t port, int32_t backlog, AcceptHandler onAccept)
    : TcpListener(address, port, backlog, std::move(onAccept), Crowding{}) {}

TcpListener::~TcpListener() {
    const std::lock_guard lock(mAcceptor->Mutex);
    error_code ignored;
    mAcceptor->Socket.close(ignored);
    mAcceptor->OnAccept = nullptr;
    mAcceptor->Crowding.OnCrowded = nullptr;
}

} // namespace Quarn
