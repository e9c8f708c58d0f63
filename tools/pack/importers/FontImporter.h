#pragma once

namespace Game {

class ImportJob;

/// A font of the system as a `Font`: `File` is its path below the system's font folder, `Fallback` the font asset that
/// supplies the characters it lacks.
void ImportFont(ImportJob& job);

} // namespace Game
