#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/map/HexMapPos.h"
#include "battle/events/PlayerEvents.h"

namespace Battle {

/// A player's bench, where bought heroes wait. Three copies of one hero and star, here or in the line-up, merge into
/// one of the next star. A slot that does not exist counts as empty.
class BattlePlayerActorBag {
public:
    using Item = BattlePlayerActorBagItem;

    static constexpr size_t INITIAL_SLOT_COUNT = 16;
    static constexpr uint8_t MAX_STAR = 3;

    explicit BattlePlayerActorBag(BattlePlayer& player) : Player(player) {}

    /// Takes the lowest free slot, and merges. A full bench grows.
    void AddItem(Item item);
    void RemoveItem(int32_t slot, bool isSell);
    /// The highest slot that holds an equal item, or -1.
    int32_t IndexOf(Item item) const;

    /// Moves the hero into the line-up, in any phase. Does nothing unless the tile is vacant and the hero fits.
    void ToFighting(int32_t slot, Quarn::HexMapPos tile);
    /// By how much placing the hero would exceed the population limit; 0 or less when it fits.
    int32_t CheckPopulation(uint32_t sid) const;

    /// Merges three copies, and then any three of the next star. False when there are fewer.
    bool RefreshActorStars(uint32_t sid, uint8_t star);

    void Describe(BattleStateWriter& writer) const;

    BattlePlayer& Player;
    std::vector<Item> Items = std::vector<Item>(INITIAL_SLOT_COUNT);

private:
    bool HasItem(int32_t slot) const;
    void EmptySlots(std::span<const int32_t> slots);
    void MergeIntoLineUp(std::span<const int32_t> slots, std::span<const int32_t> fighters);
};

} // namespace Battle
