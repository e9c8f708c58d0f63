#pragma once

#include <cstdint>
#include <string>

#include "base/collections/SlimDictionary.h"
#include "protocol/Records.h"

namespace Game {

/// The item sids that stand for the currencies.
struct ItemSidDefine {
    static constexpr uint32_t Gold = 1;
    static constexpr uint32_t Rmb = 2;
    static constexpr uint32_t Exp = 3;
};

/// An entry of the bag. It travels as its 16 bytes.
struct BagItemData {
    uint32_t Sid = 0;
    int32_t Count = 0;
    uint32_t GetTime = 0;
    int32_t Param1 = 0;

    bool operator==(const BagItemData&) const = default;

    static constexpr auto Fields() {
        using T = BagItemData;
        return std::tuple{Field{"Sid", &T::Sid}, Field{"Count", &T::Count}, Field{"GetTime", &T::GetTime},
                          Field{"Param1", &T::Param1}};
    }
};

/// A player's account. The server sends it whole at login and then changes single fields by name, so the names are part
/// of the protocol. Reading a map adds to it and never clears it.
struct PlayerData {
    static constexpr int BAG_CAPACITY = 64;

    int64_t _id = 0;
    /// Logs in again without the password. A secret: never log it.
    std::string Token;
    std::string Name;
    int32_t Gold = 0;
    /// The premium currency.
    int32_t Rmb = 0;
    int32_t Exp = 0;
    uint32_t RegisterTime = 0;
    /// Equal to `RegisterTime` on the first login only.
    uint32_t LastLoginTime = 0;
    /// The level whose award was claimed last.
    int32_t LastGetLvAward = 0;
    Quarn::SlimDictionary<uint32_t, BagItemData> Items{BAG_CAPACITY};
    /// Total experience by hero sid.
    Quarn::SlimDictionary<uint32_t, int32_t> ActorExps;
    Quarn::SlimDictionary<std::string, int32_t> Prefs;

    static constexpr auto Fields() {
        using T = PlayerData;
        return std::tuple{Field{1, "_id", &T::_id},
                          Field{2, "Token", &T::Token},
                          Field{3, "Name", &T::Name},
                          Field{4, "Gold", &T::Gold},
                          Field{5, "Rmb", &T::Rmb},
                          Field{6, "Exp", &T::Exp},
                          Field{7, "RegisterTime", &T::RegisterTime},
                          Field{8, "LastLoginTime", &T::LastLoginTime},
                          Field{9, "Items", &T::Items},
                          Field{10, "ActorExps", &T::ActorExps},
                          Field{11, "Prefs", &T::Prefs},
                          Field{12, "LastGetLvAward", &T::LastGetLvAward}};
    }
};

} // namespace Game
