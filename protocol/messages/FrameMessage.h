#pragma once

#include <cstdint>
#include <span>

#include "serialization/ByteStream.h"

namespace Game {

/// What a room pushes under `BattleServerProto::ECmd::Command`: how far the battle may run, and the commands that run
/// at that frame.
struct FrameMessage {
    /// The pace at which a room announces frames.
    static constexpr int32_t INTERVAL_MICROSECONDS = 33'300;

    uint32_t Frame = 0;
    /// Serialized commands, back to back. The bytes are not owned.
    std::span<const uint8_t> Commands;

    /// Throws a `FormatError` when the frame number is missing.
    static FrameMessage Read(std::span<const uint8_t> payload) {
        Quarn::ByteStream stream(payload);
        const auto frame = static_cast<uint32_t>(stream.ReadVInt());
        return {frame, stream.RemainingSpan()};
    }

    Quarn::ByteStream Write() const {
        Quarn::ByteStream stream;
        stream.PushVInt(Frame);
        stream.CopyFrom(Commands);
        return stream;
    }
};

} // namespace Game
