#pragma once

#include <array>

#include "battle/players/BattleSettings.h"
#include "platform/scene/Node.h"
#include "tests/e2e/BattleScreenFixture.h"

namespace Testing {

/// The game with a player's hands on the shops and the battlefield. The offers are drawn by chance, so a test deals
/// the ones that it needs.
class ShopFixture : public BattleScreenFixture {
protected:
    using Hero = Battle::BattlePlayerActorBagItem;
    using Tile = Quarn::HexMapPos;

    static constexpr uint32_t ORLA = 110;
    static constexpr uint32_t AUREL = 114;
    static constexpr uint32_t CINDER = 116;
    static constexpr uint32_t SWORD = 1001;
    static constexpr uint32_t BUCKLER = 1002;
    static constexpr uint32_t DAWNBLADE = 1015;
    static constexpr uint32_t TONIC = 1101;
    static constexpr uint32_t POUCH = 1104;

    /// The easy level without a login, as far as the open hero shop. Its first rest lasts.
    void StartBattle(int32_t gold, std::vector<uint32_t> items = {});
    /// Game time runs on while assets load, and so further on a busy machine.
    static void ProlongRest();

    static const Battle::BattleSettings& Settings() { return Battle::BattleSettings::G(); }
    /// In the order of the slots, without the empty ones.
    static std::vector<Hero> Bench();

    void DealHeroes(std::array<uint32_t, Battle::BattlePlayerActorShop::PRODUCT_COUNT> sids);
    void DealItems(std::vector<uint32_t> sids);

    static Vec2 PointOfFighter(int32_t index);
    Vec2 PointOnBench(uint32_t sid);
    Vec2 PointInBag(int32_t index);
    /// Only during a drag.
    Vec2 PointOfSellArea() { return CenterOf(WaitFor("actor sell/bg")); }

    Node& Goods(int32_t slot) { return WaitFor("item shop/shop/container").Child(slot); }
    void BuyItem(int32_t slot) { Click(*Goods(slot).FindChild("buy")); }

    // A drag in three parts, to look at it or to disturb it.
    void PickUp(Vec2 point);
    void CarryTo(Vec2 point);
    void Drop();
};

} // namespace Testing
