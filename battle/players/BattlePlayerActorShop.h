#pragma once

#include <array>
#include <cstdint>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// A player's offer of heroes, drawn from the scene's generator with odds that follow the player's level. An operation
/// that answers false has changed nothing; a slot that does not exist counts as empty.
class BattlePlayerActorShop {
public:
    static constexpr size_t PRODUCT_COUNT = 4;

    explicit BattlePlayerActorShop(BattlePlayer& player) : Player(player) {}

    /// Where the level's weights add up to less than 100, a slot may keep what it had.
    void RefreshProducts(int32_t level);
    bool GoldRefreshProducts();
    /// Puts the hero on the bench, where it may merge at once.
    bool Buy(int32_t slot);

    /// The marks are for the interface: no rule sets or reads them, and they outlast purchases and new offers.
    bool IsShareProduct(int32_t slot) const;
    bool Share(int32_t slot, bool value);

    void Describe(BattleStateWriter& writer) const;

    BattlePlayer& Player;
    /// Hero sids; 0 marks an empty slot.
    std::array<uint32_t, PRODUCT_COUNT> Products{};
    /// One mark bit per slot.
    int32_t ShareProductIndexes = 0;

private:
    bool HasProduct(int32_t slot) const;
};

} // namespace Battle
