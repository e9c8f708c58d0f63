#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/reflection/TypeOf.h"
#include "protocol/messages/BattleServerProto.h"
#include "serialization/encoder/CRC32.h"

namespace Game {

/// The number that a message travels under: on the game server's link the checksum of its record's name, on the battle
/// server's link the enumerator itself.
constexpr int32_t CommandId(std::string_view name) {
    return static_cast<int32_t>(Quarn::CRC32::Encode(name));
}

constexpr int32_t CommandId(BattleServerProto::ECmd cmd) {
    return static_cast<int32_t>(cmd);
}

/// A record's name without its family: "Login" for `UserProto::Login`.
template <class T>
const std::string& CommandName() {
    static const std::string name = Quarn::TypeOf<T>().Name();
    return name;
}

template <class T>
int32_t CommandId() {
    return CommandId(CommandName<T>());
}

} // namespace Game
