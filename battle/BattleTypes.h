#pragma once

namespace Battle {

/// Makes the battle's configuration records and scripts known to the type registry. Call it before loading tables.
void RegisterBattleTypes();

} // namespace Battle
