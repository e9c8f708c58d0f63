#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/players/BattlePlayerData.h"
#include "protocol/account/BattleServerConnectionData.h"

namespace Game {

/// What the game server is told about battles: their start, their end, and the wish for an opponent.
struct BattleProto {
    /// Pays for a level; answered with `SCStart`.
    struct CSStart {
        uint32_t Sid = 0;
        std::vector<uint32_t> Runes;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Sid", &CSStart::Sid}, Field{2, "Runes", &CSStart::Runes}};
        }
    };

    /// Everything that a battle is built from. Also pushed when a match is found.
    struct SCStart {
        uint32_t Sid = 0;
        int32_t SelfPlayerIndex = 0;
        int32_t Seed = 0;
        std::vector<Battle::BattlePlayerData> Players;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Sid", &SCStart::Sid}, Field{2, "SelfPlayerIndex", &SCStart::SelfPlayerIndex},
                              Field{3, "Seed", &SCStart::Seed}, Field{4, "Players", &SCStart::Players}};
        }
    };

    /// Reports the end of a battle; answered with `SCOver`.
    struct CSOver {
        uint32_t Sid = 0;
        /// 1 for a victory, 0 for a defeat.
        int32_t Result = 0;
        std::vector<uint32_t> Heros;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Sid", &CSOver::Sid}, Field{2, "Result", &CSOver::Result},
                              Field{3, "Heros", &CSOver::Heros}};
        }
    };

    struct SCOver {
        /// Item sids.
        std::vector<uint32_t> Rewards;

        static constexpr auto Fields() { return std::tuple{Field{1, "Rewards", &SCOver::Rewards}}; }
    };

    /// Joins or leaves the queue of players who wait for an opponent.
    struct CSMatch {
        bool IsCancel = false;
        CSStart StartData;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "IsCancel", &CSMatch::IsCancel}, Field{2, "StartData", &CSMatch::StartData}};
        }
    };

    /// Pushed after a match's `SCStart`.
    struct SCBattleServer {
        std::string ErrorMsg;
        BattleServerConnectionData BattleServer;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "ErrorMsg", &SCBattleServer::ErrorMsg},
                              Field{2, "BattleServer", &SCBattleServer::BattleServer}};
        }
    };
};

} // namespace Game
