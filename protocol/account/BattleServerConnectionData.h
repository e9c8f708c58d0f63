#pragma once

#include <cstdint>
#include <string>

#include "protocol/Records.h"

namespace Game {

/// Where a PVP battle runs.
struct BattleServerConnectionData {
    /// What the player joins the room with.
    int64_t Id = 0;
    std::string Host;
    int32_t Port = 0;

    static constexpr auto Fields() {
        using T = BattleServerConnectionData;
        return std::tuple{Field{1, "Id", &T::Id}, Field{2, "Host", &T::Host}, Field{3, "Port", &T::Port}};
    }
};

} // namespace Game
