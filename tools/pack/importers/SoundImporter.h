#pragma once

namespace Game {

class ImportJob;

/// Synthesises the `AudioClip` that a source describes; see `docs/sound.md`.
void ImportSound(ImportJob& job);

} // namespace Game
