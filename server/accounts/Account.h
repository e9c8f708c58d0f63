#pragma once

#include <cstdint>
#include <string>

#include "protocol/account/PlayerData.h"

namespace Game {

/// All that the server keeps of a player, apart from the secrets. It is stored as this record: never reuse a key.
struct Account {
    /// Without its token.
    PlayerData Player;
    /// The level that has been paid for and whose end has not been reported yet, or 0.
    uint32_t StartedLevel = 0;
    bool IsTutorialPaid = false;
    std::string Email;
    std::string Tel;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Player", &Account::Player}, Field{2, "StartedLevel", &Account::StartedLevel},
                          Field{3, "IsTutorialPaid", &Account::IsTutorialPaid}, Field{4, "Email", &Account::Email},
                          Field{5, "Tel", &Account::Tel}};
    }
};

} // namespace Game
