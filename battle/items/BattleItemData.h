#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "battle/core/EnumFlags.h"
#include "battle/items/BattleItemAction.h"

namespace Battle {

/// A row of the table of items.
struct BattleItemData {
    /// Flags. The two kinds of consumable only tell the interface how the item is applied.
    enum class EType : uint8_t {
        None = 0,
        /// Takes effect when a player brings it into a battle.
        ImmediateUse = 1,
        Equipable = 2,
        ActorConsumable = 4,
        PlayerConsumable = 8,
        /// The item shop offers it.
        Saleable = 16,
    };

    friend constexpr Quarn::EnumTable NamesOf(EType) {
        using enum EType;
        return Quarn::FlagNames<None, ImmediateUse, Equipable, ActorConsumable, PlayerConsumable, Saleable>();
    }

    uint32_t Sid = 0;
    uint8_t Quality = 0;
    EType Type = EType::None;
    /// May be null.
    std::shared_ptr<BattleItemAction> Action;

    static constexpr auto Fields() {
        using T = BattleItemData;
        return std::tuple{Field{1, "Sid", &T::Sid}, Field{2, "Quality", &T::Quality}, Field{3, "Type", &T::Type},
                          Field{4, "Action", &T::Action}};
    }

    /// Whether it is marked `Equipable` and has an action that a hero can wear.
    bool CanBeEquipped() const { return HasFlag(Type, EType::Equipable) && Action != nullptr && Action->IsWearable(); }

    /// Takes the "Action" cell, where "AddGold" names `BattleItemAddGoldAction`.
    bool ConfigDeserializeField(std::string_view name, std::string_view text);
};

} // namespace Battle
