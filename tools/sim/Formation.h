#pragma once

#include <optional>

#include "battle/players/BattlePlayer.h"

namespace Game {

/// The vacant tile on which the scripted player puts its next hero: in the front line or the one behind it, and as near
/// the middle as there is room. The lines stand before the player's base, or in its half of the map.
std::optional<Quarn::HexMapPos> ChooseFormationTile(const Battle::BattlePlayer& player, bool isFrontLine);

} // namespace Game
