#pragma once

#include <string>
#include <vector>

#include "serialization/net/NetClient.h"
#include "tests/support/Hex.h"

namespace Testing {

using Texts = std::vector<std::string>;

/// A queued link that notes its messages and closes, and answers a request with the request's payload.
template <class Transport>
class RecordingLink : public Transport {
public:
    /// "cmd:payload", in hexadecimal.
    Texts Messages;
    Texts Closes;

    template <class... Arguments>
    explicit RecordingLink(Arguments... arguments) : Transport(std::move(arguments)...) {
        this->UseReceiveQueue();
    }

    ~RecordingLink() override { this->Close(); }

    using Transport::ReceiveBufferSize;

protected:
    Quarn::Task<Quarn::NetPayload> OnReceiveData(int32_t cmd, std::span<const uint8_t> payload,
                                                 bool isRequest) override {
        Messages.push_back(fmt::format("{:X}:{}", cmd, ToHex(payload)));
        co_return isRequest ? Quarn::NetPayload(payload.begin(), payload.end()) : Quarn::NetPayload();
    }

    void OnCloseImpl(const std::string& description) override {
        Transport::OnCloseImpl(description);
        Closes.push_back(description);
    }
};

} // namespace Testing
