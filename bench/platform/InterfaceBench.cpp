/*
 * Measures the interface twice: the processor work of moving bars, with no window opened, and
 * whole frames drawn to an offscreen window. Both benchmarks hang a canvas under the scene root,
 * fill it once before the timed loop and then advance it with FrameLoop::Step. The root is shared
 * between them, and each ends with FrameLoop::Reset.
 */
#include <benchmark/benchmark.h>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/elements/RawImage.h"
#include "tests/support/HeadUpBars.h"
#include "tests/support/TestFont.h"

namespace Platform {
namespace {

constexpr int BARS = 40;
constexpr float FRAME_SECONDS = 1.0F / 60;

Canvas& AddCanvas() {
    auto& canvas = Scene::Root().AddChild("canvas").AddComponent<Canvas>();
    canvas.DefaultFont = Testing::TestFont();
    return canvas;
}

/// The processor's share of a frame: input, arranging and batching, with every bar on the move.
void HeadUpBarsWithoutRasterizing(benchmark::State& state) {
    Canvas& canvas = AddCanvas();
    Testing::AddHeadUpBars(canvas.GetNode(), BARS);
    // The sign flips before each use, so the bars move by -0.7, then by +0.7, and so on. They
    // swing between two places and don't drift away, however many iterations run.
    float step = 0.7F;
    for ([[maybe_unused]] auto iteration : state) {
        step = -step;
        for (const auto& bar : canvas.GetNode().Children()) {
            bar->SetLocalPosition(bar->LocalPosition() + Vec3(step, step, 0));
        }
        FrameLoop::Step(FRAME_SECONDS);
        // Building the list again is part of the timed work. The counter is overwritten in each
        // pass, so the report shows the last frame's batches.
        state.counters["draw calls"] = static_cast<double>(canvas.BuildDrawList().Batches().size());
    }
    FrameLoop::Reset();
}
BENCHMARK(HeadUpBarsWithoutRasterizing)->Unit(benchmark::kMicrosecond);

/// The most that the interface covers: a backdrop, a veil over it, a large panel, and small things on top.
void WindowOverBackdrop(benchmark::State& state) {
    const Window window({.IsOffscreen = true});
    Node& top = AddCanvas().GetNode();
    top.AddChild("backdrop")
        .AddComponent<RawImage>()
        .SetTexture(
            std::make_shared<Texture>(Bitmap(2048, 1229, {40, 60, 90, 255}), TextureOptions{.HasMipmaps = false}));
    top.AddChild("veil").AddComponent<Image>().SetColor(Colors::BLACK.WithAlpha(0.5F));
    auto& panel = top.AddChild("panel").AddComponent<Image>();
    panel.SetSprite(Testing::PlateAtlas()->Find("plate"));
    panel.SetColor(Colors::WHITE.WithAlpha(0.9F));
    panel.GetRect().SetSize({1000, 560});
    Testing::AddHeadUpBars(top, BARS);
    for ([[maybe_unused]] auto iteration : state) {
        Graphics::BeginFrame();
        FrameLoop::Step(FRAME_SECONDS);
        Graphics::Finish();
    }
    FrameLoop::Reset();
}
// Wall time decides how many iterations run, and the processor time covers all threads of the
// process, not just this one.
BENCHMARK(WindowOverBackdrop)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

} // namespace
} // namespace Platform
