#pragma once

#include <cstdint>
#include <span>

#include "base/Errors.h"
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

    /// Throws a `FormatError` when the frame number is missing or out of range.
    static FrameMessage Read(std::span<const uint8_t> payload) {
        Quarn::ByteStream stream(payload);
        const int64_t frame = stream.ReadVInt();
        if (frame < 0 || frame > UINT32_MAX) {
            throw Quarn::FormatError("the frame number is out of range");
        }
        return {static_cast<uint32_t>(frame), stream.RemainingSpan()};
    }

    Quarn::ByteStream Write() const {
        Quarn::ByteStream stream;
        stream.PushVInt(Frame);
        stream.CopyFrom(Commands);
        return stream;
    }
};

} // namespace Game
