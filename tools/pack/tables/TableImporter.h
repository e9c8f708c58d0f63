#pragma once

namespace Game {

class ImportJob;

/// Builds the folder of tables: `battle/` into "configs/battle.cfg" and `game/` into "configs/game.cfg". Whatever the
/// builder or the loader would only log fails the import, and so do tables that cannot be played.
void ImportTables(ImportJob& job);

} // namespace Game
