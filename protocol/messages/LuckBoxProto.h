#pragma once

#include <cstdint>
#include <vector>

#include "protocol/Records.h"

namespace Game {

/// A draw from a luck box, and its answer.
struct LuckBoxProto {
    struct Draw {
        uint32_t Sid = 0;

        static constexpr auto Fields() { return std::tuple{Field{1, "Sid", &Draw::Sid}}; }
    };

    struct Result {
        std::vector<uint32_t> Items;

        static constexpr auto Fields() { return std::tuple{Field{1, "Items", &Result::Items}}; }
    };
};

} // namespace Game
