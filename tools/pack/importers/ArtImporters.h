#pragma once

namespace Game {

class ImportJob;

/// An SVG file as a `Texture`.
void ImportPicture(ImportJob& job);

/// A folder of SVG files as an `Atlas`, each sprite named after its file. `docs/ui.md` describes the sources.
void ImportAtlas(ImportJob& job);

} // namespace Game
