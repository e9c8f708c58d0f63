/*
 * Times frames of a meadow with 40 moving figures and some bullets, once for each quality level
 * from 0 to 2. The content types, store, window, level and renderer are set up before the fight is
 * cloned from the store's templates. Only then do the warm-up frames and the timed ones run.
 */
#include <string>

#include <SDL_filesystem.h>
#include <benchmark/benchmark.h>

#include "base/map/HexMap.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Quality.h"
#include "platform/graphics/Window.h"
#include "platform/render/WorldRenderer.h"
#include "platform/render/animation/AnimationController.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "tools/pack/Importer.h"
#include "tools/preview/StoreReader.h"

namespace {

using Platform::FrameLoop;
using Platform::Graphics;

constexpr int FIGURES = 40;
constexpr int FIGURES_PER_BULLET = 4;
constexpr int COLUMNS = 9;
constexpr float FRAME_TIME = 1.0F / 60;
constexpr int WARM_UP_FRAMES = 30;

// The folder is found from the program's own place, so the working directory doesn't matter. SDL's
// path ends with a separator, which is why "../GameRes" can follow directly. The caller owns SDL's
// buffer and frees it once the string has its copy.
std::string StoreFolder() {
    char* programFolder = SDL_GetBasePath();
    const std::string folder = std::string(programFolder) + "../GameRes";
    SDL_free(programFolder);
    return folder;
}

void BuildFight(Game::StoreReader& store) {
    Platform::Node& root = Platform::Scene::Root();
    store.TemplateAt("maps/meadow.map").Clone(root);
    for (int i = 0; i < FIGURES; ++i) {
        // Rows of nine, starting at row 1: figure 0 stands at {0, 1} and figure 39 at {3, 5}. The
        // map's Y becomes the scene's Z.
        const Quarn::FVector2 place = Quarn::HexMap().MapToWorldPos({i % COLUMNS, 1 + i / COLUMNS});
        Platform::Node& figure = store.TemplateAt("models/heroes/bram.model").Clone(root);
        figure.SetPosition({place.X, 0, place.Y});
        figure.FindComponentInTree<Platform::AnimationController>()->Play("move");
        // Figures 0, 4, 8 and so on up to 36 get a bullet above them, ten in all.
        if (i % FIGURES_PER_BULLET == 0) {
            store.TemplateAt("models/bullets/fireball.model").Clone(root).SetPosition({place.X, 2, place.Y});
        }
    }
}

/// One 1280x720 frame of a crowded battlefield, without the interface, at each quality level. The baseline is 16.7 ms
/// for the lowest level on the software rasteriser. With GALLIUM_NOOP=1 that draws nothing, which leaves our own work.
void BattlefieldFrame(benchmark::State& state) {
    Game::RegisterContentTypes();
    Game::StoreReader store(StoreFolder());
    const Platform::Window window({.IsOffscreen = true});
    Platform::Quality::SetLevel(static_cast<int>(state.range(0)));
    Platform::WorldRenderer::Install();
    BuildFight(store);
    // Half a second of scene time passes untimed, so that what only the first frames cost stays
    // out of the figures.
    for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
        FrameLoop::Step(FRAME_TIME);
    }
    for (auto _ : state) {
        FrameLoop::Step(FRAME_TIME);
        Graphics::Finish();
    }
    state.counters["draws"] = Graphics::Statistics().DrawCalls;
    state.counters["triangles"] = Graphics::Statistics().Triangles;
    FrameLoop::Reset();
}

BENCHMARK(BattlefieldFrame)->DenseRange(0, 2)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
