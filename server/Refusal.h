#pragma once

#include <string>

#include "base/Errors.h"
#include "protocol/messages/NetResultData.h"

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

} // namespace Game
