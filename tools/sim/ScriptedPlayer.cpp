/*
 * Makes one decision at a time for a player between fights. A `Turn` looks at the battle, tries
 * its options in a fixed order and returns the first command that one of them offers. The options
 * share a score, `Worth`, and a few tests of the line-up, so that buying, placing, selling and
 * equipping agree on which hero is better. Nothing is remembered between calls, so a plan of
 * several steps, such as stripping a hero and then selling it, is read anew from the state each
 * time.
 */
#include "tools/sim/ScriptedPlayer.h"

#include <algorithm>
#include <array>

#include "battle/actors/BattleActor.h"
#include "battle/items/BattleItemData.h"
#include "battle/players/BattleActorCompoData.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattlePrices.h"
#include "battle/players/BattleSettings.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "serialization/configuration/Config.h"
#include "tools/sim/Formation.h"

namespace Game {
namespace {

using namespace Battle;
using Command = std::unique_ptr<IBattleCommandable>;
using EItemOperation = PlayerItemShopCommand::EType;

constexpr int32_t MELEE_DISTANCE = 2;
constexpr int32_t NONE = -1;

/// The weights by which heroes are compared.
constexpr int32_t BASE_WORTH = 10;
constexpr int32_t QUALITY_WORTH = 4;
constexpr int32_t COMPANION_WORTH = 2;
constexpr int32_t COPY_WORTH = 15;
/// A hero is sold only for one that is better by this much, since selling loses gold.
constexpr int32_t REPLACEMENT_MARGIN = 6;

/// The position of the highest score above 0, or `NONE`.
template <class List, class Score>
int32_t BestOf(const List& list, Score score) {
    // Starting at 0 makes a score of 0 a refusal, and the first of equals wins.
    int32_t best = NONE;
    int32_t bestScore = 0;
    for (int32_t i = 0; i < std::ssize(list); ++i) {
        if (const int32_t candidate = score(list[i]); candidate > bestScore) {
            best = i;
            bestScore = candidate;
        }
    }
    return best;
}

const BattleActorData& HeroData(uint32_t sid) {
    return Config<BattleActorConfig>::Get(sid).Actor;
}

/// One decision. Each of its options answers a command that will take effect, or null.
class Turn {
public:
    Turn(const BattleScene& scene, int32_t playerIndex)
        : mPlayer(*scene.Players.at(playerIndex)), mIndex(playerIndex) {}

    Command Decide() const {
        // The order is the priority. Using what is already owned comes before spending gold, and
        // `StartFight` comes last because it answers whenever a lone player asks.
        static constexpr std::array OPTIONS{&Turn::ApplyItem, &Turn::PlaceHero,  &Turn::MakeRoom,
                                            &Turn::BuyHero,   &Turn::LevelUp,    &Turn::BuyItem,
                                            &Turn::SeekItems, &Turn::SeekHeroes, &Turn::StartFight};
        for (const auto option : OPTIONS) {
            if (Command command = (this->*option)()) {
                return command;
            }
        }
        return nullptr;
    }

private:
    Command ApplyItem() const {
        for (int32_t position = 0; position < std::ssize(mPlayer.Data.Items); ++position) {
            const BattleItemData* item = Config<BattleItemData>::TryGetRef(mPlayer.Data.Items[position]);
            if (item == nullptr || item->Action == nullptr) {
                continue;
            }
            // The 0 is the target that `ItemCommand` sends when it is given none.
            if (item->Action->CanDo(mPlayer.Scene, 0)) {
                return ItemCommand(EItemOperation::Use, position);
            }
            if (const int32_t wearer = ChooseWearer(); wearer != NONE && item->CanBeEquipped()) {
                return ItemCommand(EItemOperation::Equip, position, wearer);
            }
        }
        return nullptr;
    }

    Command PlaceHero() const {
        const int32_t slot = BestOf(Bench(), [this](const auto& hero) {
            return hero.Sid != 0 && Fits(hero.Sid) ? Worth(hero.Sid, hero.Star) : 0;
        });
        if (slot == NONE) {
            return nullptr;
        }
        const auto tile = ChooseFormationTile(mPlayer, HeroData(Bench()[slot].Sid).AttackDistance <= MELEE_DISTANCE);
        return tile ? std::make_unique<PlayerBagActorToFightingCommand>(mIndex, slot, *tile) : nullptr;
    }

    /// Strips and sells the weakest hero of the line-up, when a better one waits on the bench.
    Command MakeRoom() const {
        if (!HasReplacement()) {
            return nullptr;
        }
        // A replacement exists only if the line-up has a hero, so `weakest` cannot be `NONE` here.
        const int32_t weakest = WeakestFighter();
        const int32_t worn =
            BestOf(mPlayer.GetFightingActor(weakest).Equipment.Items, [](uint32_t sid) { return sid != 0; });
        if (worn != NONE) {
            // One item comes off per decision. The hero is sold at the first decision that finds
            // it bare.
            return ItemCommand(EItemOperation::Unequip, worn, weakest);
        }
        return std::make_unique<PlayerSellActorCommand>(false, mIndex, weakest);
    }

    Command BuyHero() const {
        const int32_t slot = BestOf(mPlayer.ActorShop.Products, [this](uint32_t sid) {
            if (sid == 0 || BattlePrices::Hero(sid) > mPlayer.Gold()) {
                return 0;
            }
            const int32_t copies = MergeableCopies(sid);
            // A copy to merge is worth buying even when there is no room. At quality 1 without
            // companions a hero scores 14, or 44 with two copies, and then beats a new one of
            // quality 5 at 30.
            return copies > 0 || Fits(sid) || IsUpgrade(sid, 1) ? Worth(sid, 1) + copies * COPY_WORTH : 0;
        });
        return slot != NONE ? std::make_unique<PlayerActorShopBuyCommand>(mIndex, slot) : nullptr;
    }

    Command LevelUp() const {
        const std::optional<int32_t> price = LevelPrice();
        return price && *price <= mPlayer.Gold() && IsLineUpFull() ? std::make_unique<PlayerLevelUpCommand>(mIndex)
                                                                   : nullptr;
    }

    Command BuyItem() const {
        const int32_t slot = BestOf(mPlayer.ItemShop.SellingItems, [this](uint32_t sid) {
            return IsWantedItem(sid) && BattlePrices::Item(sid) <= SpareGold() ? BattlePrices::Item(sid) : 0;
        });
        return slot != NONE && IsLineUpFull() ? ItemCommand(EItemOperation::Buy, slot) : nullptr;
    }

    /// Buys the best tier of offer that leaves the gold for an item of that quality.
    Command SeekItems() const {
        const auto isWanted = [this](uint32_t sid) { return IsWantedItem(sid); };
        // A wanted item on offer stops the refresh, even one that is too dear for now.
        if (!IsLineUpFull() || ChooseWearer() == NONE || std::ranges::any_of(mPlayer.ItemShop.SellingItems, isWanted)) {
            return nullptr;
        }
        const size_t tierCount = std::min(mSettings.ItemShopRefreshPrices.size(), mSettings.ItemShopSellPrices.size());
        // The decrement in the test makes the tiers run from the last down to 0. With refresh
        // prices 1, 2, 3, item prices 3, 6, 9 and 9 spare gold, tier 2 needs 12 and tier 1 needs
        // 8, so tier 1 is taken.
        for (auto tier = static_cast<int32_t>(tierCount); tier-- > 0;) {
            if (mSettings.ItemShopRefreshPrices[tier] + mSettings.ItemShopSellPrices[tier] <= SpareGold()) {
                return ItemCommand(EItemOperation::Refresh, tier);
            }
        }
        return nullptr;
    }

    Command SeekHeroes() const {
        const std::vector<int32_t>& prices = mSettings.ActorQualityPrices;
        // With a full line-up the refresh has to leave enough for a hero of the last quality,
        // otherwise for one of the first. The list must not be empty.
        const int32_t heroPrice = IsLineUpFull() ? prices.back() : prices.front();
        const bool canPay = mSettings.ActorShopRefreshPrice + heroPrice <= SpareGold();
        return canPay ? std::make_unique<PlayerActorShopRefreshCommand>(mIndex) : nullptr;
    }

    Command StartFight() const {
        return mPlayer.Scene.Players.size() == 1 ? std::make_unique<ImmediateFireCommand>() : nullptr;
    }

    // The meaning of the parameters changes with the operation: the item and the hero for `Equip`,
    // the worn slot and the hero for `Unequip`, the shop's slot for `Buy` and the tier for
    // `Refresh`.
    Command ItemCommand(EItemOperation operation, int32_t param1, int64_t param2 = 0) const {
        return std::make_unique<PlayerItemShopCommand>(operation, static_cast<uint8_t>(mIndex), param1, param2);
    }

    const std::vector<BattlePlayerActorBag::Item>& Bench() const { return mPlayer.ActorBag.Items; }
    // `CheckPopulation` is read as the population that the hero would need beyond the limit, so 0
    // or less fits.
    bool Fits(uint32_t sid) const { return mPlayer.ActorBag.CheckPopulation(sid) <= 0; }
    std::optional<int32_t> LevelPrice() const { return BattlePrices::LevelUp(mPlayer.Level()); }
    bool IsLineUpFull() const { return mPlayer.CurrentPopulation() >= mPlayer.MaxPopulations(); }

    int32_t Worth(uint32_t sid, uint8_t star) const {
        // Stars multiply the hero's own worth but not the bonus for companions: quality 3, 2 stars
        // and 2 companions give (10 + 12) * 2 + 4 = 48.
        return (BASE_WORTH + HeroData(sid).Quality * QUALITY_WORTH) * star + Companions(sid) * COMPANION_WORTH;
    }

    /// The other members of the hero's compositions that are in the line-up.
    int32_t Companions(uint32_t sid) const {
        const auto* compos = BattleActorCompoFinder::ActorCompos().Find(sid);
        if (compos == nullptr) {
            return 0;
        }
        size_t count = 0;
        for (const BattleActorCompoFinder::CompoData compo : *compos) {
            if (const auto* members = mPlayer.Compos.HaveCompos.Find(compo.CompoSid)) {
                // The hero itself is left out, so that standing in the line-up adds nothing to its
                // own score. A companion that shares two compositions counts twice.
                count += members->size() - members->count(sid);
            }
        }
        return static_cast<int32_t>(count);
    }

    int32_t MergeableCopies(uint32_t sid) const {
        const auto isCopy = [sid](const auto& hero) {
            return hero.Sid == sid && hero.Star < BattlePlayerActorBag::MAX_STAR;
        };
        return static_cast<int32_t>(std::ranges::count_if(Bench(), isCopy) +
                                    std::ranges::count_if(mPlayer.FightingActors, isCopy));
    }

    int32_t WeakestFighter() const {
        // The subtraction turns the lowest worth into the highest score. That stays above 0, so
        // the answer is `NONE` only for an empty line-up.
        return BestOf(mPlayer.FightingActors,
                      [this](const auto& hero) { return INT32_MAX - Worth(hero.Sid, hero.Star); });
    }

    /// Whether the hero deserves the place of the weakest in the line-up, and would fit there.
    bool IsUpgrade(uint32_t sid, uint8_t star) const {
        if (mPlayer.FightingActors.IsEmpty()) {
            return false;
        }
        const BattlePlayerFightActorData& weakest = mPlayer.FightingActors[WeakestFighter()];
        // Selling the weakest gives back its population: a hero that is 2 over the limit fits if
        // the weakest takes up 2 or more. Against a worth of 22 it also has to reach 28.
        const int32_t freed = mSettings.ActorQualityPopulations[HeroData(weakest.Sid).Quality];
        return Worth(sid, star) >= Worth(weakest.Sid, weakest.Star) + REPLACEMENT_MARGIN &&
               mPlayer.ActorBag.CheckPopulation(sid) <= freed;
    }

    /// The best hero with a free slot. `NONE` also while a hero is being stripped, or it would get its items back.
    int32_t ChooseWearer() const {
        if (HasReplacement()) {
            return NONE;
        }
        return BestOf(mPlayer.FightingActors, [this](const BattlePlayerFightActorData& hero) {
            const auto& worn = mPlayer.Scene.GetBattleObject<BattleActor>(hero.Uid, true)->Equipment.Items;
            return std::ranges::count(worn, 0U) > 0 ? Worth(hero.Sid, hero.Star) : 0;
        });
    }

    bool HasReplacement() const {
        return std::ranges::any_of(Bench(),
                                   [this](auto hero) { return hero.Sid != 0 && IsUpgrade(hero.Sid, hero.Star); });
    }

    bool IsWantedItem(uint32_t sid) const {
        // Sid 0 stands for an empty slot and is ruled out before the lookup.
        return sid != 0 && Config<BattleItemData>::Get(sid).CanBeEquipped() && ChooseWearer() != NONE;
    }

    /// Nothing is spare while the player saves for a level, which it does until it has one for every second round.
    int32_t SpareGold() const {
        // At level 3 saving starts with round index 7, as 6 < 7, and ends at level 4. Only items
        // and refreshes are held to the spare gold; `BuyHero` and `LevelUp` may use all of it.
        const bool isSaving = IsLineUpFull() && LevelPrice() && 2 * mPlayer.Level() < mPlayer.Scene.Script->RoundIndex;
        return isSaving ? 0 : mPlayer.Gold();
    }

    const BattleSettings& mSettings = BattleSettings::G();
    const BattlePlayer& mPlayer;
    int32_t mIndex;
};

} // namespace

Command NextScriptedCommand(const BattleScene& scene, int32_t playerIndex) {
    return scene.Script->IsInProgress() && scene.Script->IsResting() ? Turn(scene, playerIndex).Decide() : nullptr;
}

} // namespace Game
