#pragma once

namespace Game {

/// Makes the components of maps and effects known by name. Calling it again is harmless.
void RegisterBattleViewTypes();

} // namespace Game
