#pragma once

namespace Game {

class ImportJob;

/// A template whose root may also have `terrain`, `floor`, `scenery` and `lamps`. Those become static meshes with baked
/// light, and the component that puts the light in place.
void ImportMap(ImportJob& job);

} // namespace Game
