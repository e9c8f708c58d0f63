#pragma once

#include <cstdint>
#include <vector>

#include "protocol/Records.h"

namespace Game {

/// The vocabulary of the link to the battle server.
struct BattleServerProto {
    /// These are the frames' command numbers as they stand, not checksums of names.
    enum class ECmd : uint8_t { None = 0, Create = 100, Join, Start, Command, GetAllCommands, Exit };

    /// The payload of `Create`. The reply's message is the id of the new room, in decimal.
    using PlayerCount = uint8_t;
    /// The payload of `Join`.
    using RoomId = int64_t;

    /// The serialized commands of one frame.
    struct Command {
        uint32_t Frame = 0;
        std::vector<uint8_t> CommandBytes;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Frame", &Command::Frame}, Field{2, "CommandBytes", &Command::CommandBytes}};
        }
    };
};

} // namespace Game
