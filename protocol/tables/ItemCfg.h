#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/tables/CellValues.h"

namespace Game {

/// An item of the bag, a currency or an award.
struct ItemCfg {
    enum class EType : uint8_t { None, Consumable, Rune, BattleEquipable };

    friend constexpr Quarn::EnumTable NamesOf(EType) {
        return Quarn::EnumNames<EType::None, EType::Consumable, EType::Rune, EType::BattleEquipable>();
    }

    /// The use action that gives a hero `UseActionParam1` experience a piece.
    static constexpr std::string_view ACTOR_ADD_EXP = "ActorAddExp";
    /// The use action that turns a piece into `UseActionParam2` of the item `UseActionParam1`, a currency as a rule.
    static constexpr std::string_view ADD_ITEM = "AddItem";

    uint32_t Sid = 0;
    std::string Name;
    std::string Description;
    std::string Icon;
    /// What using the item does; empty when it cannot be used from the bag.
    std::string UseActionName;
    uint32_t UseActionParam1 = 0;
    uint32_t UseActionParam2 = 0;
    uint8_t Quality = 0;
    EType Type = EType::None;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Sid", &ItemCfg::Sid},
                          Field{2, "Name", &ItemCfg::Name},
                          Field{3, "Description", &ItemCfg::Description},
                          Field{4, "Icon", &ItemCfg::Icon},
                          Field{5, "UseActionName", &ItemCfg::UseActionName},
                          Field{6, "UseActionParam1", &ItemCfg::UseActionParam1},
                          Field{7, "UseActionParam2", &ItemCfg::UseActionParam2},
                          Field{8, "Quality", &ItemCfg::Quality},
                          Field{10, "Type", &ItemCfg::Type}};
    }
};

/// What it costs to turn one piece of equipment into a better one.
struct EquipmentUpgradeCfg {
    uint32_t Sid = 0;
    std::vector<AssetCostData> Costs;
    uint32_t UpgradeToSid = 0;

    static constexpr auto Fields() {
        using T = EquipmentUpgradeCfg;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Costs", &T::Costs},
                          Field{3, "UpgradeToSid", &T::UpgradeToSid}};
    }
};

} // namespace Game
