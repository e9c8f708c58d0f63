/*
 * Draws random commands from a seeded generator. `Next` first decides whether to strike at all,
 * then draws a player, an index and a kind, and the helpers fill in the rest with values that are
 * mostly in range and now and then wild. The choices all come from `mRandom`, so the same seed and
 * the same scenes give the same commands. One draw more or less changes what follows it.
 */
#include "tools/sim/HostilePlayer.h"

#include <array>

#include "battle/objects/BattleObject.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"

namespace Game {
namespace {

using namespace Battle;

enum class EKind : uint8_t { Fire, Move, Buy, Refresh, Place, Item, LevelUp, Sell };

/// Moves and items have the most ways to go wrong, and too much selling would leave nobody to fight.
constexpr std::array KINDS{EKind::Fire,    EKind::Move,  EKind::Move,    EKind::Move, EKind::Buy,
                           EKind::Refresh, EKind::Place, EKind::Place,   EKind::Item, EKind::Item,
                           EKind::Item,    EKind::Item,  EKind::LevelUp, EKind::Sell};
constexpr std::array WILD_INDEXES{-1, 16, 255, 256, 65536, INT32_MAX, INT32_MIN};
constexpr int32_t MAX_INTERVAL = 40;
/// One value in so many is wild.
constexpr int32_t WILD_RARITY = 8;
/// About as far as the battle's lists are filled.
constexpr int32_t USUAL_COUNT = 4;

} // namespace

// The complement keeps this generator off the battle's own seed, which `PlayBattle` passes in.
// With an interval of 1 it strikes at every step.
HostilePlayer::HostilePlayer(int32_t seed) : mRandom(~seed), mInterval(mRandom.NextInt(1, MAX_INTERVAL)) {}

std::unique_ptr<IBattleCommandable> HostilePlayer::Next(const BattleScene& scene) {
    if (!OneIn(mInterval)) {
        return nullptr;
    }
    // These two are drawn even for the kinds that do not use them.
    const int32_t player = Index(std::ssize(scene.Players));
    const int32_t index = Index(USUAL_COUNT);
    switch (KINDS[mRandom.NextInt(0, KINDS.size())]) {
        case EKind::Fire: return std::make_unique<ImmediateFireCommand>();
        case EKind::Move: return std::make_unique<PlayerActorSetPosCommand>(player, index, Tile(scene));
        case EKind::Buy: return std::make_unique<PlayerActorShopBuyCommand>(player, index);
        case EKind::Refresh: return std::make_unique<PlayerActorShopRefreshCommand>(player);
        case EKind::Place: return std::make_unique<PlayerBagActorToFightingCommand>(player, index, Tile(scene));
        case EKind::Item: return MakeItemCommand(scene, player);
        case EKind::LevelUp: return std::make_unique<PlayerLevelUpCommand>(player);
        case EKind::Sell: return std::make_unique<PlayerSellActorCommand>(mRandom.NextBool(), player, index);
    }
    return nullptr;
}

std::unique_ptr<IBattleCommandable> HostilePlayer::MakeItemCommand(const BattleScene& scene, int32_t player) {
    using EType = PlayerItemShopCommand::EType;
    // The count is one past the last type, so values in range cover every type, and a wild one may
    // name none.
    const auto type = static_cast<EType>(Index(static_cast<int32_t>(EType::Unequip) + 1));
    const int32_t param1 = mRandom.NextBool() ? 0 : Index(USUAL_COUNT);
    const int64_t param2 = type == EType::Use ? Target(scene) : Index(USUAL_COUNT);
    // The cast folds a wild player into a byte: -1 becomes 255 and 65536 becomes 0.
    return std::make_unique<PlayerItemShopCommand>(type, static_cast<uint8_t>(player), param1, param2);
}

int32_t HostilePlayer::Index(int64_t count) {
    if (!OneIn(WILD_RARITY)) {
        return mRandom.NextInt(0, static_cast<int32_t>(count));
    }
    // For a count of 4, 7 draws in 8 give 0 to 3, one in 16 gives 4, the first index past the end,
    // and one in 16 gives a value of `WILD_INDEXES`.
    return OneIn(2) ? static_cast<int32_t>(count) : WILD_INDEXES[mRandom.NextInt(0, WILD_INDEXES.size())];
}

/// Often the tile of some hero, who may have walked off it.
HexMapPos HostilePlayer::Tile(const BattleScene& scene) {
    const auto& heroes = scene.Players[mRandom.NextInt(0, static_cast<int32_t>(scene.Players.size()))]->FightingActors;
    if (!heroes.IsEmpty() && OneIn(2)) {
        return heroes[mRandom.NextInt(0, heroes.Count())].Pos;
    }
    // Each coordinate has its own chance to be wild, so one may be off the map while the other is
    // on it.
    const int32_t x = Index(scene.Map.Width());
    const int32_t y = Index(scene.Map.Height());
    return {x, y};
}

/// Any object, friend, foe or bullet, or a uid that may have gone.
int64_t HostilePlayer::Target(const BattleScene& scene) {
    const auto objects = scene.BattleObjects();
    if (objects.empty() || OneIn(WILD_RARITY)) {
        return Index(scene.GenUid());
    }
    return objects[mRandom.NextInt(0, static_cast<int32_t>(objects.size()))]->Uid.SelfUid;
}

} // namespace Game
