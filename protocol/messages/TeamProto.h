#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/account/TeamData.h"

namespace Game {

/// The requests about teams. They belong to the protocol, though this client sends none of them.
struct TeamProto {
    struct CSGetAll {
        uint8_t Type = 0;

        static constexpr auto Fields() { return std::tuple{Field{1, "Type", &CSGetAll::Type}}; }
    };

    struct SCGetAll {
        std::vector<TeamData> Teams;

        static constexpr auto Fields() { return std::tuple{Field{1, "Teams", &SCGetAll::Teams}}; }
    };

    struct CSJoin {
        int64_t Id = 0;
        uint8_t Type = 0;
        std::string Password;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Id", &CSJoin::Id}, Field{2, "Type", &CSJoin::Type},
                              Field{3, "Password", &CSJoin::Password}};
        }
    };

    struct Kickout {
        int64_t Id = 0;

        static constexpr auto Fields() { return std::tuple{Field{1, "Id", &Kickout::Id}}; }
    };

    struct CSPassword {
        std::string Value;

        static constexpr auto Fields() { return std::tuple{Field{1, "Value", &CSPassword::Value}}; }
    };
};

} // namespace Game
