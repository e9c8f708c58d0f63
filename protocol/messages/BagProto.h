#pragma once

#include <cstdint>

#include "protocol/Records.h"

namespace Game {

/// The requests about items in the bag.
struct BagProto {
    /// Uses up `Count` pieces of an item.
    struct Use {
        uint32_t Sid = 0;
        int32_t Count = 0;
        /// The hero, for an experience item.
        uint32_t Param1 = 0;
        uint32_t Param2 = 0;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Sid", &Use::Sid}, Field{2, "Count", &Use::Count},
                              Field{3, "Param1", &Use::Param1}, Field{4, "Param2", &Use::Param2}};
        }
    };

    struct Upgrade {
        uint32_t Sid = 0;

        static constexpr auto Fields() { return std::tuple{Field{1, "Sid", &Upgrade::Sid}}; }
    };
};

} // namespace Game
