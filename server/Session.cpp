/*
 * Routes a link's messages to the session's handlers and turns what a request throws into a
 * failure reply; other messages yield an empty payload.
 */
#include "server/Session.h"

#include "protocol/messages/NetUtility.h"
#include "server/Refusal.h"

namespace Game {

Task<NetPayload> Session::Receive(int32_t cmd, std::span<const uint8_t> payload, bool isRequest) {
    if (!isRequest) {
        OnMessage(cmd, payload);
        co_return NetPayload();
    }
    try {
        co_return co_await OnRequest(cmd, payload);
    } catch (const Refusal& refusal) {
        co_return NetUtility::ResponseResult(refusal.Code, refusal.what());
    } catch (const std::exception& error) {
        // The error's text goes only to the log; the peer gets the bare code.
        mLog.Error("request {0} failed: {1}", cmd, error.what());
        co_return NetUtility::ResponseResult(ENetStateCode::Exception);
    }
}

} // namespace Game
