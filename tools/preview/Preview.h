#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace Game {

struct PreviewOptions {
    std::string StoreFolder;
    /// Paths of templates.
    std::vector<std::string> Assets;
    /// Shows the assets together on this map, through its camera, in place of a contact sheet.
    std::string Map;
    /// Shows each asset over time: a row for each animation state, or one row if it has none.
    bool IsFilm = false;
    /// When the picture is taken, and the length of a film without states, in seconds.
    float Time = 0.5F;
    /// One picture for each of these turns of the asset; at 0 it faces the camera.
    std::vector<float> Turns{25};
    /// How steeply the camera looks down, in degrees.
    float Pitch = 20;
    /// How many units of the world a picture is high.
    float View = 2.6F;
    /// Flies the asset forward at this many units a second, as a bullet flies.
    float Speed = 0;
    int CellSize = 320;
};

/// Draws templates as the game would. It opens a window off-screen, and uses and resets the scene.
Platform::Bitmap RenderPreview(const PreviewOptions& options);

} // namespace Game
