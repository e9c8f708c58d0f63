/*
 * Turns each player command into calls on that player's shops, bench and line-up. `Execute` makes
 * the checks common to all commands, then hands over to the command's own `Apply`. The answer
 * matters beyond the call: `BattleCommander` logs a readied command only when it is true.
 */
#include "battle/commands/BattleCommands.h"

#include "battle/actors/BattleActor.h"
#include "battle/core/HasIndex.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/PVESceneScript.h"
#include "battle/scene/BattleScene.h"

namespace Battle {
namespace {

bool Holds(const BattleActor& actor, HexMapPos tile) {
    return actor.IsMapPositionLock() && actor.MapPosition() == tile;
}

/// In mid-fight the two have walked off, and a third may stand on either tile. Nothing happens then.
void SwapHeroes(BattlePlayer& player, int32_t moverIndex, int32_t otherIndex) {
    BattleActor& mover = player.GetFightingActor(moverIndex);
    const BattleActor& other = player.GetFightingActor(otherIndex);
    // Copies, so both moves below work from the old places whatever the first one changes.
    const HexMapPos moverTile = player.FightingActors[moverIndex].Pos;
    const HexMapPos otherTile = player.FightingActors[otherIndex].Pos;
    const auto isAvailable = [&](HexMapPos tile) {
        return player.Scene.Map.IsValid(tile, BattleObject::FREE_TILE) || Holds(mover, tile) || Holds(other, tile);
    };
    if (isAvailable(moverTile) && isAvailable(otherTile)) {
        // Both tiles are checked before anything is released, so a refused swap leaves both heroes
        // as they were. The mover lets go first because the other hero is placed on its tile next;
        // by the second call the other hero has moved over.
        mover.ReleaseMapPos();
        player.SetFightingActorPos(otherIndex, moverTile, true);
        player.SetFightingActorPos(moverIndex, otherTile, true);
    }
}

} // namespace

bool IBattleCommandable::Execute(BattleScene& scene) const {
    const int32_t playerIndex = ActingPlayer();
    // The order matters: the index is checked before it is used, and `Apply` can rely on an
    // existing player and a battle in progress.
    return scene.Script->IsInProgress() && HasIndex(scene.Players, playerIndex) && Apply(*scene.Players[playerIndex]);
}

bool ImmediateFireCommand::Apply(BattlePlayer& player) const {
    // `ActingPlayer` is fixed at 0 for this command, so a battle with more players refuses it. A
    // lone player gets true even if the script is of another kind or not resting.
    if (player.Scene.Players.size() != 1) {
        return false;
    }
    auto* script = dynamic_cast<PVESceneScript*>(player.Scene.Script.get());
    if (script != nullptr && script->IsResting()) {
        script->Fire();
    }
    return true;
}

bool PlayerActorSetPosCommand::Apply(BattlePlayer& player) const {
    if (!HasIndex(player.FightingActors, Index)) {
        return true;
    }
    // A tile that is neither vacant nor that of one of the player's own heroes falls through both
    // branches, and the hero stays where it is.
    if (BattlePlayer::IsTileVacant(player.Scene, Pos)) {
        player.SetFightingActorPos(Index, Pos, false);
    } else if (const int32_t otherIndex = player.FightingActorIndexAt(Pos); otherIndex >= 0) {
        SwapHeroes(player, Index, otherIndex);
    }
    return true;
}

bool PlayerActorShopBuyCommand::Apply(BattlePlayer& player) const {
    return player.ActorShop.Buy(ProductIndex);
}

bool PlayerActorShopRefreshCommand::Apply(BattlePlayer& player) const {
    return player.ActorShop.GoldRefreshProducts();
}

bool PlayerBagActorToFightingCommand::Apply(BattlePlayer& player) const {
    // The outcome of the move is not passed on, so the command is logged either way.
    player.ActorBag.ToFighting(BagIndex, Pos);
    return true;
}

bool PlayerItemShopCommand::Apply(BattlePlayer& player) const {
    BattlePlayerItemShop& shop = player.ItemShop;
    switch (Type) {
        case EType::Refresh: return shop.GoldRefresh(Param1);
        case EType::Sell: return shop.Sell(Param1);
        case EType::Buy: return shop.Buy(Param1);
        case EType::Use: return shop.Use(Param1, Param2);
        // `Param2` is 64 bits wide for `Use`; here it is an index and is narrowed to 32.
        case EType::Equip: return shop.Equip(Param1, static_cast<int32_t>(Param2));
        case EType::Unequip: return shop.Unequip(Param1, static_cast<int32_t>(Param2));
        // Takes `None` and any number from the wire that names no operation.
        default: return false;
    }
}

bool PlayerLevelUpCommand::Apply(BattlePlayer& player) const {
    return player.LevelUp();
}

bool PlayerSellActorCommand::Apply(BattlePlayer& player) const {
    if (IsBag) {
        player.ActorBag.RemoveItem(Index, true);
    } else if (HasIndex(player.FightingActors, Index)) {
        player.RemoveFightingActor(Index, true);
    }
    return true;
}

} // namespace Battle
