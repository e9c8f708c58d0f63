#include "serialization/net/HttpNetServer.h"

#include "serialization/net/Url.h"

namespace Quarn {

namespace {

constexpr int32_t BACKLOG = 128;

Url ParsePrefix(const std::string& text) {
    std::optional<Url> prefix = Url::Parse(text, "http");
    if (!prefix) {
        throw ArgumentError("not a listener prefix: " + text);
    }
    if (prefix->Host == "*" || prefix->Host == "+") {
        prefix->Host = TcpListener::EVERY_ADDRESS;
    } else if (prefix->Host == "localhost") {
        prefix->Host = TcpListener::LOOPBACK;
    }
    return *prefix;
}

/// "/game/" covers "/game" and "/game?a=1" too, but not "/games".
bool IsBelow(const std::string& target, const std::string& path) {
    return (target.substr(0, target.find('?')) + '/').starts_with(path);
}

} // namespace

HttpNetServer::HttpNetServer(int32_t port) : HttpNetServer(Url{TcpListener::EVERY_ADDRESS, port}) {}

HttpNetServer::HttpNetServer(const std::string& prefixes) : HttpNetServer(ParsePrefix(prefixes)) {}

HttpNetServer::HttpNetServer(const Url& prefix)
    : mListener(prefix.Host, prefix.Port, BACKLOG, RequestReader(prefix.Path)) {}

TcpListener::AcceptHandler HttpNetServer::RequestReader(const std::string& path) {
    const auto onRequest = OnOwnThread<HttpContext>([this, path](std::shared_ptr<HttpContext> context) {
        if (IsBelow(context->Target(), path)) {
            OnReceiveRequest(std::move(context));
        } else {
            context->Respond(HttpContext::STATUS_NOT_FOUND);
        }
    });
    return [onRequest](const std::shared_ptr<TcpSocket>& socket) { HttpContext::Read(*socket, onRequest); };
}

void HttpNetServer::OnReceiveRequest(std::shared_ptr<HttpContext> context) {
    if (context->Header("Sec-WebSocket-Key").empty() || !context->IsWebSocketRequest()) {
        OnReceiveHttp(std::move(context));
    } else if (IsSupportWebSocket) {
        mHandshakes.Start(OnReceiveWebSocket(std::move(context)));
    } else {
        context->Respond(HttpContext::STATUS_BAD_REQUEST);
    }
}

void HttpNetServer::OnReceiveHttp(std::shared_ptr<HttpContext> context) {
    context->Respond(HttpContext::STATUS_OK);
}

Task<> HttpNetServer::OnReceiveWebSocket(std::shared_ptr<HttpContext> context) {
    if (std::shared_ptr<NetSocket> ws = co_await AcceptWebSocket(context)) {
        AddClient(CreateNewClient(std::move(context), std::move(ws)));
    }
}

Task<std::shared_ptr<NetSocket>> HttpNetServer::AcceptWebSocket(std::shared_ptr<HttpContext> context) {
    const CompletionSource<std::shared_ptr<NetSocket>> accepted;
    context->AcceptWebSocket(OnOwnThread<NetSocket>([accepted](auto ws) { accepted.SetResult(std::move(ws)); }));
    return accepted.Wait();
}

std::shared_ptr<HttpNetClient> HttpNetServer::CreateNewClient(std::shared_ptr<HttpContext> context,
                                                              std::shared_ptr<NetSocket> ws) {
    return std::make_shared<HttpNetClient>(std::move(context), std::move(ws));
}

} // namespace Quarn
