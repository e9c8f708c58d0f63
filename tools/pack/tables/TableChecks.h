#pragma once

/// What the packer asks of the loaded tables, so that no battle or window meets a row that it cannot use. Each check
/// throws a `FormatError` for the first row at fault.
namespace Game {

class ImportJob;

/// The settings fit together, and the shops have something to offer at every quality.
void CheckEconomy(ImportJob& job);

/// Every sid in `battle/` names a row, and every actor, item, map and scene can be played. The settings must be sound.
void CheckBattleTables(ImportJob& job);

/// Every sid in `game/` names a row, and all that a battle shows has its name and look.
void CheckGameTables(ImportJob& job);

/// Every description can be filled in. The models, visuals, pictures and icons that rows name are looked for later,
/// when all sources are packed.
void CheckViews(ImportJob& job);

} // namespace Game
