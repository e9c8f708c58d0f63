/*
 * Reads the command line into PreviewOptions, draws the picture and saves it as a PNG. The content
 * types and the quality level are set after parsing and before rendering, which depends on both.
 * Failures end as one line on stderr and a failing exit code.
 */
#include <cstdlib>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "platform/graphics/Quality.h"
#include "tools/pack/Importer.h"
#include "tools/preview/Preview.h"

int main(int argc, char** argv) {
    Game::PreviewOptions options;
    std::string output;
    // Starts from the current level, so leaving out --quality keeps it.
    int quality = Platform::Quality::Level();
    CLI::App app("Draws models, effects and maps of an asset store into a PNG file.", "hexfront-preview");
    // Applies to options added after it, so it must come first. The help then shows the initial
    // values of PreviewOptions as defaults.
    app.option_defaults()->always_capture_default();
    app.add_option("store", options.StoreFolder, "The GameRes folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("output", output, "The PNG file to write")->required();
    // Not required: a map can be drawn alone, while a contact sheet without assets is refused in
    // RenderSheet.
    app.add_option("assets", options.Assets, "Templates, such as models/heroes/bram.model");
    app.add_option("--map", options.Map, "Show the assets together on this map, through its camera");
    app.add_flag("--film", options.IsFilm, "Show each asset over time, with a row for each animation state");
    app.add_option("--time", options.Time, "Seconds until the picture, or of a film")->check(CLI::Range(0.0, 60.0));
    // "0,90,180" gives three pictures of each asset.
    app.add_option("--turns", options.Turns, "A picture for each of these degrees; 0 faces the camera")->delimiter(',');
    app.add_option("--pitch", options.Pitch, "How steeply the camera looks down");
    app.add_option("--view", options.View, "A picture's height in units of the world")->check(CLI::PositiveNumber);
    app.add_option("--speed", options.Speed, "Fly the assets forward, in units a second");
    app.add_option("--size", options.CellSize, "A picture's side in pixels")->check(CLI::Range(32, 2048));
    app.add_option("--quality", quality, "The graphics quality, from 0");
    try {
        app.parse(argc, argv);
        Game::RegisterContentTypes();
        Platform::Quality::SetLevel(quality);
        Game::RenderPreview(options).SavePng(output);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const std::exception& error) {
        fmt::print(stderr, "hexfront-preview: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
