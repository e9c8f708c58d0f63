#include <algorithm>

#include "fuzz/FuzzSupport.h"
#include "serialization/net/TcpNetClient.h"
#include "tests/support/MemorySocket.h"

namespace {

using Quarn::NetPayload;

Quarn::Task<NetPayload> Echo(int32_t /*cmd*/, std::span<const uint8_t> payload, bool isRequest) {
    co_return isRequest ? NetPayload(payload.begin(), payload.end()) : NetPayload();
}

/// What a link with one request pending makes of the bytes: whether it stays open, and the frames that it sends.
std::pair<bool, std::vector<NetPayload>> Reaction(std::span<const uint8_t> bytes, size_t pieceSize) {
    const auto socket = std::make_shared<Testing::MemorySocket>();
    Quarn::TcpNetClient link(socket);
    link.OnReceiveDataHandler = &Echo;
    link.StartReceive();
    Quarn::TaskScope requests;
    requests.Start(link.Request(1, {}));

    while (!bytes.empty()) {
        const size_t size = std::min(pieceSize, bytes.size());
        socket->Link.OnBytes(bytes.first(size));
        bytes = bytes.subspan(size);
    }
    return {link.IsConnected(), socket->Sent};
}

} // namespace

/// The first byte chooses how the rest is split, which must make no difference.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0) {
        const std::span bytes(data + 1, size - 1);
        Fuzz::Require(Reaction(bytes, size) == Reaction(bytes, size_t{data[0]} + 1));
    }
    return 0;
}
