#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/collections/SlimList.h"
#include "base/map/HexMapPos.h"
#include "battle/core/UidSet.h"
#include "battle/events/BattleEvent.h"
#include "battle/events/PlayerEvents.h"
#include "battle/items/BattlePlayerItemShop.h"
#include "battle/players/BattleActorCompos.h"
#include "battle/players/BattlePlayerActorBag.h"
#include "battle/players/BattlePlayerActorShop.h"
#include "battle/players/BattlePlayerData.h"

namespace Battle {

using Quarn::HexMapPos;

/// One hero of a line-up.
struct BattlePlayerFightActorData {
    uint32_t Uid = 0;
    uint32_t Sid = 0;
    uint8_t Star = 0;
    /// When it was placed.
    uint32_t StartFrame = 0;
    /// Where it starts every fight. No two heroes of a battle share it.
    HexMapPos Pos;
    /// No rule fills these: what a hero wears is in its actor's `Equipment`.
    std::vector<uint32_t> Equipments;
};

/// One side of a battle: its gold, level and population, its line-up, its bench and its two shops.
class BattlePlayer : public BattleEvent {
public:
    static constexpr int32_t MAX_FIGHTING_ACTORS = 128;

    BattlePlayer(BattleScene& scene, const BattlePlayerData& data);

    /// Draws the first offer of heroes.
    void Start();

    int32_t Gold() const { return Data.Gold; }
    /// Listeners may refuse or rewrite the change.
    void SetGold(int32_t gold);
    void AddGold(int32_t amount);
    /// False, with nothing paid, when the player has less.
    bool ConsumeGold(int32_t amount);

    /// Counted from 0, and always a level that the settings have.
    int32_t Level() const { return Data.Level; }
    /// Listeners may refuse or rewrite the change.
    void SetLevel(int32_t level);
    /// Buys the next level. False at the top level or without the gold.
    bool LevelUp();

    int32_t AdditionPopulations() const { return Data.AdditionPopulations; }
    void SetAdditionPopulations(int32_t populations);
    int32_t CurrentPopulation() const { return mCurrentPopulation; }
    int32_t MaxPopulations() const;

    /// Creates the hero's actor on the record's tile, which must be free, and fills in the record's `Uid`.
    void AddFightingActor(BattlePlayerFightActorData& record);
    /// In mid-fight the actor fights on until the round is reset.
    void RemoveFightingActor(int32_t index, bool isSell);
    void SetFightingActorPos(int32_t index, HexMapPos tile, bool isRelease);
    /// Gives the actor its record's star and tile. An error when something else holds the tile.
    void FightingActorDataSync(int32_t index, bool isRelease);
    /// An error when the actor has left the scene.
    BattleActor& GetFightingActor(int32_t index) const;
    /// -1 for none.
    int32_t FightingActorIndexOf(uint32_t uid) const;
    /// The hero that starts its fights on the tile, or -1.
    int32_t FightingActorIndexAt(HexMapPos tile) const;

    /// Whether a hero may take the tile as its own: nothing stands there, and no hero of any player will return to it.
    static bool IsTileVacant(const BattleScene& scene, HexMapPos tile);
    /// The price of all the copies that were merged into the hero, less the discount.
    static int32_t GetActorSellValue(uint8_t quality, uint8_t star);

    std::string ToString() const;
    void Describe(BattleStateWriter& writer) const;

    /// Its gold, level and population change only through the functions above.
    BattlePlayerData Data;
    /// The line-up, in the order of placing.
    Quarn::SlimList<BattlePlayerFightActorData> FightingActors;
    UidSet FightingActorUids;
    BattleActorCompos Compos{*this};
    BattlePlayerActorShop ActorShop{*this};
    BattlePlayerActorBag ActorBag{*this};
    BattlePlayerItemShop ItemShop{*this};

private:
    void ApplyHeroLevel(BattleActor& actor, uint32_t sid) const;
    void ChangePopulation(int32_t change);

    int32_t mCurrentPopulation = 0;
};

} // namespace Battle
