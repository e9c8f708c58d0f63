#pragma once

#include <string>

namespace Game {

/// The packer's copy of "battle.cfg" in the build folder of the running program.
std::string DefaultBattleTablesPath();

/// Registers the battle's types and loads its tables. An `IOError` when the file cannot be read.
void LoadBattleTables(const std::string& path = DefaultBattleTablesPath());

} // namespace Game
