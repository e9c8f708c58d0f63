/*
 * Locates the battle's tables relative to the program's folder and loads them, with the types
 * registered before the file is read.
 */
#include "tools/sim/BattleTables.h"

#include "battle/BattleTypes.h"
#include "serialization/FIO.h"
#include "serialization/configuration/ConfigFile.h"

namespace Game {

std::string DefaultBattleTablesPath() {
    return Quarn::FIO::CurrentBaseDirectory() + "/../tables/battle.cfg";
}

void LoadBattleTables(const std::string& path) {
    Battle::RegisterBattleTypes();
    Quarn::LoadConfigFile(path);
}

} // namespace Game
