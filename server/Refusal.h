#pragma once

#include <span>
#include <string>

#include "base/Errors.h"
#include "protocol/messages/NetResultData.h"
#include "serialization/DataSerializer.h"

namespace Game {

/// Ends a request with a failure state. The message goes to the player.
class Refusal : public Quarn::Error {
public:
    explicit Refusal(ENetStateCode code, const std::string& message = {}) : Error(message), Code(code) {}

    ENetStateCode Code;
};

inline void Require(bool condition, ENetStateCode otherwise, const char* message = "") {
    if (!condition) {
        throw Refusal(otherwise, message);
    }
}

/// Throws a `FormatError` for a record with a field that cannot be read, where the usual reader would log it and go on.
template <class Request>
Request ReadRequest(std::span<const uint8_t> payload) {
    Request request;
    bool isDamaged = payload.empty();
    Quarn::DataSerializer::Deserialize(request, payload, {.Report = [&](const std::string&) { isDamaged = true; }});
    if (isDamaged) {
        throw Quarn::FormatError("damaged request");
    }
    return request;
}

} // namespace Game
