#pragma once

#include <cstdint>
#include <string>

#include "protocol/Records.h"

namespace Game {

struct PlayerData;
struct PlayerDataChangeEvent;

/// Requests and pushes about the logged-in player.
struct PlayerProto {
    /// Stores a preference with the account.
    struct CSPlayerPrefs {
        std::string Key;
        int32_t Value = 0;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "Key", &CSPlayerPrefs::Key}, Field{2, "Value", &CSPlayerPrefs::Value}};
        }
    };

    /// Claims the award of the level after `PlayerData::LastGetLvAward`.
    struct CSGetLvAward {
        static constexpr auto Fields() { return std::tuple{}; }
    };

    /// Pushed when the server ends the login.
    struct Logout {
        static constexpr auto Fields() { return std::tuple{}; }
    };

    /// Pushed to show the player a text.
    struct MsgBox {
        std::string Msg;

        static constexpr auto Fields() { return std::tuple{Field{1, "Msg", &MsgBox::Msg}}; }
    };

    /// Sets one number of the `PlayerData`. What the server pushes under this name is a whole batch, never this record.
    struct SetValue {
        std::string FieldName;
        int64_t Value = 0;

        /// Answers the event to raise. Throws, and changes nothing, for an unknown field or one that cannot hold the
        /// value.
        PlayerDataChangeEvent ApplyTo(PlayerData& player) const;

        static constexpr auto Fields() {
            return std::tuple{Field{1, "FieldName", &SetValue::FieldName}, Field{2, "Value", &SetValue::Value}};
        }
    };
};

} // namespace Game
