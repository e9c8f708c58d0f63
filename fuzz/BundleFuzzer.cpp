#include "platform/assets/Bundle.h"

#include "engine/EngineTypes.h"
#include "fuzz/FuzzSupport.h"
#include "platform/PlatformTypes.h"
#include "platform/render/animation/AnimationController.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/text/Font.h"

namespace {

using namespace Platform;

/// Some damage only shows once a tree is in the scene: it is laid out, drawn into a list and posed for two frames.
void Run(const Template& tree) {
    constexpr float FRAME_SECONDS = 0.1F;
    Node& top = Scene::Root().AddChild("canvas");
    Canvas& canvas = top.AddComponent<Canvas>();
    tree.Root().Clone(top);
    FrameLoop::Step(FRAME_SECONDS);
    FrameLoop::Step(FRAME_SECONDS);
    canvas.BuildDrawList();
    for (AnimationController* controller : top.FindComponentsInTree<AnimationController>()) {
        controller->PlaceBones(controller->CurrentPose());
    }
}

/// A font's outlines are read only when a glyph is asked for.
void Draw(const Font& font) {
    const Glyph glyph = font.Face().Find('A');
    Typeface::Kerning(glyph, glyph);
    font.Face().Rasterize(glyph.Index, {.PixelSize = 12, .Outline = 1});
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    RegisterPlatformTypes();
    Quarn::RegisterEngineTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Accepts([&] {
        const AssetRef<Asset> asset = Bundle::Load({data, size})->Find(Bundle::MAIN_NAME);
        if (const auto* tree = dynamic_cast<Template*>(asset.get())) {
            Run(*tree);
        } else if (const auto* font = dynamic_cast<Font*>(asset.get())) {
            Draw(*font);
        }
    });
    FrameLoop::Reset();
    return 0;
}
