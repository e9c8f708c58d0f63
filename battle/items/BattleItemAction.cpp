/*
 * Carries out what items do to a battle: grant heroes, gold, levels, population, effects or
 * properties, or redraw the hero offer. An action holds just its configured values, so the target
 * is looked up from `param` on each call and the player is handed in. `CanDo` comes before `Do`,
 * which takes the target for granted. Where an `Undo` exists it applies the opposite amount to the
 * current state, not a saved earlier one.
 */
#include "battle/items/BattleItemAction.h"

#include <algorithm>

#include "base/logging/FDebug.h"
#include "battle/actors/BattleActor.h"
#include "battle/players/BattleActorQualityFinder.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattleSettings.h"
#include "battle/scene/BattleScene.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

using Quarn::WrapAdd;
using Quarn::WrapSub;

// The actions that call this leave `IsWearable` at false, because equipment passes no player.
BattlePlayer& Require(BattlePlayer* player) {
    FDebug::NotNull(player, "the item's action needs a player");
    return *player;
}

template <class T = BattleObject>
bool HasTarget(const BattleScene& scene, int64_t param) {
    return scene.GetBattleObject<T>(static_cast<uint32_t>(param)) != nullptr;
}

// Dereferences the lookup without a test of its own, so `Do` relies on a `CanDo` that found the
// target with the same `T`.
template <class T = BattleObject>
T& TargetOf(const BattleScene& scene, int64_t param) {
    return *scene.GetBattleObject<T>(static_cast<uint32_t>(param), true);
}

/// An empty slot ranks below every quality.
int32_t ProductQuality(uint32_t sid) {
    return sid != 0 ? Config<BattleActorConfig>::Get(sid).Actor.Quality : -1;
}

} // namespace

void BattleItemAction::Undo(BattleScene&, BattlePlayer*, int64_t) const {
    throw Quarn::InvalidOperationError("the item's action cannot be undone");
}

bool BattleItemAddActorAction::CanDo(const BattleScene&, int64_t) const {
    return Config<BattleActorConfig>::Contains(Sid);
}

void BattleItemAddActorAction::Do(BattleScene&, BattlePlayer* player, int64_t) const {
    Require(player).ActorBag.AddItem({.Sid = Sid, .Star = Star});
}

bool BattleItemAddEffectAction::CanDo(const BattleScene& scene, int64_t param) const {
    return HasTarget(scene, param);
}

void BattleItemAddEffectAction::Do(BattleScene& scene, BattlePlayer*, int64_t param) const {
    BattleObject& target = TargetOf(scene, param);
    target.Effect.AddConfigEffect(Sid, target.Uid, Count);
}

void BattleItemAddEffectAction::Undo(BattleScene& scene, BattlePlayer*, int64_t param) const {
    // Takes off just the `Count` stacks that `Do` gave, so stacks from elsewhere remain;
    // `BattleItemRemoveEffectAction` passes no count.
    TargetOf(scene, param).Effect.Remove(Sid, Count);
}

void BattleItemAddGoldAction::Do(BattleScene&, BattlePlayer* player, int64_t) const {
    Require(player).AddGold(Value);
}

void BattleItemAddLevelAction::Do(BattleScene&, BattlePlayer* player, int64_t) const {
    BattlePlayer& user = Require(player);
    // With `Value` 2 a player of level 5 is set to 7; `Undo` subtracts from the level at that
    // time, so 7 goes back to 5.
    user.SetLevel(WrapAdd(user.Level(), Value));
}

void BattleItemAddLevelAction::Undo(BattleScene&, BattlePlayer* player, int64_t) const {
    BattlePlayer& user = Require(player);
    user.SetLevel(WrapSub(user.Level(), Value));
}

void BattleItemAddPopulationAction::Do(BattleScene&, BattlePlayer* player, int64_t) const {
    BattlePlayer& user = Require(player);
    user.SetAdditionPopulations(WrapAdd(user.AdditionPopulations(), Value));
}

void BattleItemAddPopulationAction::Undo(BattleScene&, BattlePlayer* player, int64_t) const {
    BattlePlayer& user = Require(player);
    user.SetAdditionPopulations(WrapSub(user.AdditionPopulations(), Value));
}

bool BattleItemAddPropsAction::CanDo(const BattleScene& scene, int64_t param) const {
    return HasTarget<BattleActor>(scene, param);
}

void BattleItemAddPropsAction::Do(BattleScene& scene, BattlePlayer*, int64_t param) const {
    AddValues(scene, param, 1);
}

void BattleItemAddPropsAction::Undo(BattleScene& scene, BattlePlayer*, int64_t param) const {
    AddValues(scene, param, -1);
}

// Shared by `Do` and `Undo` so that both walk the same entries: a value of 30 is added as 30 with
// sign 1 and as -30 with sign -1.
void BattleItemAddPropsAction::AddValues(const BattleScene& scene, int64_t param, int32_t sign) const {
    auto& target = TargetOf<BattleActor>(scene, param);
    for (const BattlePropNameValue entry : Values) {
        target.Property.Add(this, target.Uid, entry.Name, Quarn::WrapMul(entry.Value, sign));
    }
}

void BattleItemRefreshActorShopAction::Do(BattleScene& scene, BattlePlayer* player, int64_t) const {
    BattlePlayerActorShop& shop = Require(player).ActorShop;
    shop.RefreshProducts(player->Level());

    // Qualities are indices into a row of weights, so a last row with five weights makes 4 the
    // top.
    const auto top = static_cast<int32_t>(BattleSettings::G().LevelActorShopRefreshQualityWeights.back().size()) - 1;
    auto topCount = std::ranges::count(shop.Products, top, &ProductQuality);
    // Goes in slot order, and an empty slot, ranked -1, is filled as well. With top 4,
    // `MaxQualityCount` 2 and qualities 4, 1, -1, 3, the count starts at 1, the second slot is
    // raised, and the last two stay. Surplus top heroes are not lowered.
    for (uint32_t& product : shop.Products) {
        if (topCount < MaxQualityCount && ProductQuality(product) < top) {
            product = BattleActorQualityFinder::GetRandomActor(scene.Random, top);
            ++topCount;
        }
    }
}

bool BattleItemRemoveEffectAction::CanDo(const BattleScene& scene, int64_t param) const {
    return HasTarget(scene, param);
}

void BattleItemRemoveEffectAction::Do(BattleScene& scene, BattlePlayer*, int64_t param) const {
    TargetOf(scene, param).Effect.Remove(Sid);
}

} // namespace Battle
