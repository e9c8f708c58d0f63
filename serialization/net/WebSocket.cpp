/*
 * Carries web sockets, and the HTTP requests that open them on a server, over descriptors taken
 * from `TcpSocket`. A client goes from `Connect` through a TCP connection to `Handshake`; a server
 * reads a request header first, and `AcceptWebSocket` moves that socket into a `BeastWebSocket`.
 * From there, bytes flow from `Read` to the reader, and from `Send` through a backlog that is
 * written one message at a time. Pending handlers hold a shared pointer to their object, which
 * keeps it alive until they have run.
 */
#include "serialization/net/WebSocket.h"

#include <array>
#include <atomic>
#include <deque>
#include <utility>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/beast/websocket.hpp>

#include "base/logging/FDebug.h"
#include "base/text/StringQuarnUtility.h"
#include "serialization/net/NetworkThread.h"
#include "serialization/net/TcpSocket.h"
#include "serialization/net/Url.h"

namespace Quarn {

namespace asio = boost::asio;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;
using HttpRequest = http::request<http::empty_body>;

namespace {

// The most that one `OnBytes` call gets: a message of 40,000 bytes arrives in three pieces or
// more.
constexpr size_t READ_SIZE = 16 << 10;
constexpr int32_t MAX_CLOSE_TEXT_LENGTH = 40;
constexpr std::chrono::seconds REQUEST_TIMEOUT{30};

// The returned socket owns the descriptor from here on. It is declared as IPv4, the one family
// that `TcpSocket` resolves hosts to.
tcp::socket TakeOver(TcpSocket& socket) {
    return {NetworkThread(), tcp::v4(), socket.Release()};
}

/// Beast's streams tolerate only one thread, so every call is posted to the network thread and works there.
class BeastWebSocket final : public NetSocket, public std::enable_shared_from_this<BeastWebSocket> {
public:
    explicit BeastWebSocket(tcp::socket socket) : mStream(std::move(socket)), mDeadline(NetworkThread()) {
        mStream.binary(true);
        // Each `Send` leaves as a single frame, where the library would otherwise split a long
        // message to fit its write buffer.
        mStream.auto_fragment(false);
        // The link sets the limit, on frames; this side never holds a whole message.
        mStream.read_message_max(0);
    }

    void Handshake(const Url& url, Clock::time_point deadline, ConnectHandler onDone) {
        mStream.async_handshake(fmt::format("{}:{}", url.Host, url.Port), url.Path,
                                OpenHandler(deadline, std::move(onDone)));
    }

    void Accept(const HttpRequest& request, ConnectHandler onDone) {
        mStream.async_accept(request, OpenHandler(Clock::now() + REQUEST_TIMEOUT, std::move(onDone)));
    }

    bool IsOpen() const override { return mIsOpen; }

    // Call this once: a second call would start another read into the same buffer.
    void StartReading(Reader reader) override {
        asio::post(NetworkThread(), [self = shared_from_this(), reader = std::move(reader)] {
            self->mReader = reader;
            self->Read();
        });
    }

    void Send(std::span<const uint8_t> bytes) override {
        if (mIsOpen) {
            // The bytes are copied because the caller's span may be gone by the time the posted
            // work runs.
            asio::post(NetworkThread(),
                       [self = shared_from_this(), copy = std::vector(bytes.begin(), bytes.end())]() mutable {
                           self->Enqueue(std::move(copy));
                       });
        }
    }

    void Close(const std::string& description) override {
        // Cleared before anything is posted, so that a `Send` after `Close` is already dropped on
        // the calling thread.
        mIsOpen = false;
        asio::post(NetworkThread(), [self = shared_from_this(), description] { self->BeginClose(description); });
    }

private:
    // Puts a handshake under a deadline. When it passes, `Drop` closes the socket, the handshake
    // fails and `onDone` gets null. When the handshake ends in time, the timer must be canceled,
    // or it would later close a working socket.
    std::function<void(error_code)> OpenHandler(Clock::time_point deadline, ConnectHandler onDone) {
        DropAt(deadline);
        return [self = shared_from_this(), onDone = std::move(onDone)](error_code error) {
            self->mDeadline.cancel();
            onDone(error ? nullptr : self);
        };
    }

    void Read() {
        mStream.async_read_some(asio::buffer(mReadBuffer), [self = shared_from_this()](error_code error, size_t size) {
            self->OnRead(error, size);
        });
    }

    void OnRead(error_code error, size_t size) {
        if (!error && mStream.got_binary()) {
            // The reader has the bytes only for the length of this call, since the next read
            // overwrites the buffer.
            mReader.OnBytes({mReadBuffer.data(), size});
            Read();
            return;
        }
        // The reader hears first, so that whoever finds the socket closed also finds its link closed, with the reason.
        mReader.OnEnd(EndReason(error));
        mIsOpen = false;
    }

    std::string EndReason(error_code error) const {
        if (!error) {
            return "nonsupport Text";
        }
        // Looked at before the error, because the close in `Enqueue` makes the pending read fail
        // with an error that does not name the cause.
        if (mBacklogSize > MAX_BACKLOG) {
            return SEND_OVERFLOW;
        }
        // A proper close frame and a connection that merely ends count alike as the peer's close.
        return error == websocket::error::closed || error == asio::error::eof ? REMOTE_CLOSE : error.message();
    }

    void Enqueue(std::vector<uint8_t> message) {
        mBacklogSize += message.size();
        if (mBacklogSize > MAX_BACKLOG) {
            Drop();
        } else if (!mCloseText) {
            mBacklog.push_back(std::move(message));
            // One write may run at a time. A size of 1 means that none was running, so this
            // message starts one; at 2 or more, the handler of the running write gets to it.
            if (mBacklog.size() == 1) {
                WriteNext();
            }
        }
    }

    void BeginClose(const std::string& description) {
        // The first close wins, and later descriptions are ignored.
        if (mCloseText) {
            return;
        }
        // At three bytes to the unit, this just fits the 123 bytes that a close frame has room for.
        mCloseText = StringQuarnUtility::OverflowEllipsis(description, MAX_CLOSE_TEXT_LENGTH);
        // Bounds the rest of the backlog and the close handshake together, so a peer that stops
        // reading or never answers cannot keep the socket.
        DropAt(Clock::now() + std::chrono::milliseconds(LINGER_MILLISECONDS));
        // If messages still wait, a write is under way, and its handler sends the close after the
        // last of them.
        if (mBacklog.empty()) {
            WriteNext();
        }
    }

    // Picks the next step after each write: a waiting message, else the close frame if a close has
    // begun, else nothing until `Enqueue` or `BeginClose` calls again.
    void WriteNext() {
        const auto self = shared_from_this();
        if (!mBacklog.empty()) {
            // The library does not copy the bytes, so the message stays at the front until its
            // handler runs. Appending to a deque leaves references to its elements valid.
            mStream.async_write(asio::buffer(mBacklog.front()), [self](error_code error, size_t) {
                FDebug::AssertLog(!error, error.message());
                self->mBacklogSize -= self->mBacklog.front().size();
                self->mBacklog.pop_front();
                self->WriteNext();
            });
        } else if (mCloseText && mStream.is_open()) {
            mStream.async_close({websocket::close_code::normal, *mCloseText}, [self](error_code) { self->Drop(); });
        } else if (mCloseText) {
            Drop();
        }
    }

    void DropAt(Clock::time_point deadline) {
        // Setting a new expiry cancels the earlier wait, whose handler then does nothing, so one
        // deadline holds at a time.
        mDeadline.expires_at(deadline);
        mDeadline.async_wait([self = shared_from_this()](error_code canceled) {
            if (!canceled) {
                self->Drop();
            }
        });
    }

    // Closes the TCP socket without a close frame. The reader is not told here: its pending read
    // fails, and `OnRead` passes on the end. Canceling the timer also frees the pointer that its
    // handler holds.
    void Drop() {
        error_code ignored;
        mStream.next_layer().close(ignored);
        mDeadline.cancel();
    }

    // Atomic because `IsOpen`, `Send` and `Close` touch it on the caller's thread.
    std::atomic<bool> mIsOpen = true;
    /// Without compression, which also spares the compiler most of the library.
    websocket::stream<tcp::socket, false> mStream;
    asio::steady_timer mDeadline;
    Reader mReader;
    std::array<uint8_t, READ_SIZE> mReadBuffer;
    /// The first message is being written.
    std::deque<std::vector<uint8_t>> mBacklog;
    // In bytes, including the message that is being written.
    size_t mBacklogSize = 0;
    // Present once a close has begun; from then on, `Enqueue` takes no more messages.
    std::optional<std::string> mCloseText;
};

// Holds a connection between its request and its answer. Either answer uses up the socket,
// `Respond` by closing it and `AcceptWebSocket` by moving it away, so only one may be given.
class BeastHttpContext final : public HttpContext, public std::enable_shared_from_this<BeastHttpContext> {
public:
    explicit BeastHttpContext(tcp::socket socket) : mSocket(std::move(socket)), mDeadline(NetworkThread()) {}

    void ReadRequest(std::function<void(std::shared_ptr<HttpContext>)> onRequest) {
        const auto self = shared_from_this();
        mDeadline.expires_after(REQUEST_TIMEOUT);
        mDeadline.async_wait([self](error_code error) {
            if (!error) {
                // Makes the pending header read fail, so `onRequest` is not called and the last
                // pointers to the context go with the two handlers.
                self->mSocket.close(error);
            }
        });
        http::async_read_header(mSocket, mBuffer, mParser,
                                [self, onRequest = std::move(onRequest)](error_code error, size_t) {
                                    self->mDeadline.cancel();
                                    if (!error) {
                                        onRequest(self);
                                    }
                                });
    }

    std::string Target() const override { return mParser.get().target(); }
    std::string Header(const std::string& name) const override { return mParser.get()[name]; }
    bool IsWebSocketRequest() const override { return websocket::is_upgrade(mParser.get()); }

    void Respond(int32_t status) override {
        asio::post(NetworkThread(), [self = shared_from_this(), status] {
            http::response<http::empty_body> response;
            response.result(static_cast<unsigned>(status));
            response.keep_alive(false);
            response.prepare_payload();
            // A head alone always fits the send buffer of a fresh socket, so this does not wait.
            error_code ignored;
            http::write(self->mSocket, response, ignored);
            self->mSocket.close(ignored);
        });
    }

    void AcceptWebSocket(NetSocket::ConnectHandler onDone) override {
        asio::post(NetworkThread(), [self = shared_from_this(), onDone = std::move(onDone)] {
            // The request has already been read off the socket, so the handshake takes it from the
            // parser.
            std::make_shared<BeastWebSocket>(std::move(self->mSocket))->Accept(self->mParser.get(), onDone);
        });
    }

private:
    tcp::socket mSocket;
    asio::steady_timer mDeadline;
    boost::beast::flat_buffer mBuffer;
    http::request_parser<http::empty_body> mParser;
};

} // namespace

void HttpContext::Read(TcpSocket& socket, std::function<void(std::shared_ptr<HttpContext>)> onRequest) {
    const auto context = std::make_shared<BeastHttpContext>(TakeOver(socket));
    asio::post(NetworkThread(), [context, onRequest = std::move(onRequest)] { context->ReadRequest(onRequest); });
}

void WebSocket::Connect(const std::string& uri, int32_t timeoutMilliseconds, NetSocket::ConnectHandler onDone) {
    const std::optional<Url> url = Url::Parse(uri, "ws");
    if (!url) {
        FDebug::Warn("cannot connect to {0}", uri);
        // Posted, so that the handler does not run inside the caller's own call to `Connect`.
        asio::post(NetworkThread(), [onDone = std::move(onDone)] { onDone(nullptr); });
        return;
    }
    // One deadline covers both steps: of 5000 ms, a TCP connection that takes 2000 leaves 3000 for
    // the handshake.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    TcpSocket::Connect(url->Host, url->Port, timeoutMilliseconds, [=](const std::shared_ptr<NetSocket>& socket) {
        if (!socket) {
            onDone(nullptr);
            return;
        }
        // The cast relies on `TcpSocket::Connect` handing its handler a `TcpSocket`. The handler
        // that `Handshake` registers keeps the new object alive.
        std::make_shared<BeastWebSocket>(TakeOver(static_cast<TcpSocket&>(*socket)))->Handshake(*url, deadline, onDone);
    });
}

} // namespace Quarn
