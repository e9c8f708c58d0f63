/*
 * Draws templates of an asset store into one bitmap, either as a contact sheet or together on a
 * map. For a sheet, the assets are first spread into a list of shots; each shot then gets a fresh
 * scene, runs for its time and is pasted into its cell. For a map, the assets are placed in one
 * scene that is run and drawn once. Frames advance in fixed steps rather than by the clock. An
 * off-screen window must be open while a picture is taken, and the store must outlive the shots,
 * which point at its templates.
 */
#include "tools/preview/Preview.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "client/battle/effects/FXAssetScripts.h"
#include "engine/HexMapRenderer.h"
#include "engine/assets/StoreReader.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/render/animation/AnimationController.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Game {
namespace {

using Platform::AnimationController;
using Platform::Bitmap;
using Platform::FrameLoop;
using Platform::MeshRenderer;
using Platform::Node;
using Platform::Scene;
using Platform::Vec3;

constexpr float FRAME_TIME = 1.0F / 60;
constexpr int FILM_FRAMES = 8;
constexpr int SHEET_COLUMNS = 6;
constexpr int LINE_UP_COLUMNS = 9;
constexpr float FACING_THE_CAMERA = 180;
constexpr float FIELD_OF_VIEW = 24;
/// The camera aims this share of the picture's height above the ground.
constexpr float AIM_HEIGHT = 0.33F;
constexpr float FLIGHT_HEIGHT = 0.8F;
constexpr Platform::Color BACKGROUND{0.2F, 0.26F, 0.36F};
constexpr Platform::Color TILE_COLOR{0.42F, 0.55F, 0.36F};

/// One picture of a contact sheet.
struct Shot {
    const Node* Subject;
    float Turn;
    std::string State;
    float Time;
};

void Run(float seconds, Node& mover, Vec3 velocity) {
    // Half a second takes about 30 steps, and 0 seconds none. The mover is shifted before each
    // step, so that the frame already sees the new position.
    for (float elapsed = 0; elapsed < seconds; elapsed += FRAME_TIME) {
        mover.SetPosition(mover.Position() + velocity * FRAME_TIME);
        FrameLoop::Step(FRAME_TIME);
    }
}

Bitmap TakePicture() {
    Platform::WorldRenderer::Draw();
    return Platform::Graphics::Screenshot();
}

/// A camera, and one tile to judge sizes by.
Node& BuildStage(const PreviewOptions& options) {
    Node& stage = Scene::Root().AddChild("stage");
    auto& tile = stage.AddChild("tile").AddComponent<MeshRenderer>();
    tile.SharedMesh = Quarn::HexMapRenderer::GenerateMesh(Quarn::HexMapTileSize::Default);
    tile.SharedMaterial = std::make_shared<Platform::Material>();
    tile.SharedMaterial->SetFloat(Platform::Material::RIM, 0);
    tile.Tint = TILE_COLOR;

    Node& eye = stage.AddChild("camera");
    auto& camera = eye.AddComponent<Platform::Camera>();
    camera.FieldOfView = FIELD_OF_VIEW;
    camera.Background = BACKGROUND;
    eye.SetLocalAngles({options.Pitch, 0, 0});
    // Half the picture's height over the tangent of half the angle: with a View of 2.6 this is 1.3
    // / tan(12°), about 6.1 units. The picture then spans View at the point aimed at.
    const float distance = options.View / 2 / std::tan(glm::radians(FIELD_OF_VIEW / 2));
    // Steps back from the aim point, 0.86 units up for a View of 2.6, against the direction of
    // sight. The angles must be set before, as Forward depends on them.
    eye.SetLocalPosition(Vec3(0, options.View * AIM_HEIGHT, 0) - eye.Forward() * distance);
    return stage;
}

Bitmap Take(const Shot& shot, const PreviewOptions& options) {
    // Clears what the shot before left behind, so that shots do not affect each other.
    FrameLoop::Reset();
    Node& stage = BuildStage(options);
    Node& holder = stage.AddChild("holder");
    // A yaw of 180 faces the camera, and Turn is taken off it: the default of 25 gives 155.
    holder.SetLocalAngles({0, FACING_THE_CAMERA - shot.Turn, 0});
    holder.SetLocalPosition({0, options.Speed != 0 ? FLIGHT_HEIGHT : 0, 0});
    Node& subject = shot.Subject->Clone(holder);
    // There is no battle here, so a lasting visual would find its effect over and end at once.
    if (auto* lifetime = subject.FindComponentInTree<EffectFXAsset>()) {
        lifetime->SetEnabled(false);
    }
    if (auto* controller = subject.FindComponentInTree<AnimationController>()) {
        // Started before the run, so that the shot's time counts from the start of the state.
        controller->Play(shot.State);
    }
    // Moves the whole stage, camera included, so that a flying subject stays in the picture.
    Run(shot.Time, stage, holder.Forward() * options.Speed);
    return TakePicture();
}

void AddFilm(std::vector<Shot>& shots, const Node& subject, const PreviewOptions& options) {
    const auto addRow = [&](const std::string& state, float length) {
        for (int frame = 1; frame <= FILM_FRAMES; ++frame) {
            shots.push_back(
                {&subject, options.Turns.front(), state, length * static_cast<float>(frame) / (FILM_FRAMES + 1)});
        }
    };
    const auto* controller = subject.FindComponentInTree<AnimationController>();
    // With fewer than two states there is one row, and it lasts for options.Time even if a single
    // state has its own length.
    if (controller == nullptr || controller->Animations->States.size() < 2) {
        addRow({}, options.Time);
        return;
    }
    for (const Platform::AnimationState& state : controller->Animations->States) {
        addRow(state.Name, state.Length);
    }
}

Bitmap RenderSheet(Quarn::StoreReader& store, const PreviewOptions& options) {
    std::vector<Shot> shots;
    for (const std::string& path : options.Assets) {
        const Node& subject = store.TemplateAt(path);
        if (options.IsFilm) {
            AddFilm(shots, subject, options);
            continue;
        }
        for (const float turn : options.Turns) {
            shots.push_back({&subject, turn, {}, options.Time});
        }
    }
    // Must come before the grid is laid out: without shots a sheet would have 0 columns, and the
    // row count would divide by it.
    if (shots.empty()) {
        throw Quarn::ArgumentError("there is nothing to show");
    }
    const int count = static_cast<int>(shots.size());
    // A film has as many columns as frames, so each state fills one row.
    const int columns = options.IsFilm ? FILM_FRAMES : std::min(count, SHEET_COLUMNS);
    const int side = options.CellSize;
    // The window is the size of one cell and is used again for each shot.
    const Platform::Window window({.Size = {side, side}, .IsOffscreen = true});
    // The row count rounds up: 8 shots in 6 columns give 13 / 6 = 2 rows. Cells left over keep the
    // background color.
    Bitmap sheet(columns * side, (count + columns - 1) / columns * side, Platform::ToPixel(ToVec4(BACKGROUND)));
    for (int i = 0; i < count; ++i) {
        // Shot 7 in 6 columns lands in column 1, row 1, counted from 0.
        sheet.Paste(Take(shots[i], options), i % columns * side, i / columns * side);
    }
    return sheet;
}

/// The assets fill every other row of tiles, facing the camera and away from it in turn.
Bitmap RenderMap(Quarn::StoreReader& store, const PreviewOptions& options) {
    const Platform::Window window({.IsOffscreen = true});
    store.TemplateAt(options.Map).Clone(Scene::Root());
    for (int i = 0; i < std::ssize(options.Assets); ++i) {
        const int line = i / LINE_UP_COLUMNS;
        // Nine assets fill a line, and lines lie on tile rows 1, 3, 5. Asset 10 gets column 1 of
        // row 3 and, being on an odd line, faces away.
        const Quarn::FVector2 place = Quarn::HexMap().MapToWorldPos({i % LINE_UP_COLUMNS, 1 + 2 * line});
        Node& holder = Scene::Root().AddChild("holder");
        holder.SetLocalPosition({place.X, 0, place.Y});
        holder.SetLocalAngles({0, line % 2 == 0 ? FACING_THE_CAMERA : 0, 0});
        store.TemplateAt(options.Assets[i]).Clone(holder);
    }
    // Takes at least one step even for a time of 0, so that the new nodes have been through a
    // frame before they are drawn. The empty node is there because Run needs something to move.
    Run(std::max(options.Time, FRAME_TIME), Scene::Root().AddChild("still"), Vec3(0));
    return TakePicture();
}

} // namespace

Bitmap RenderPreview(const PreviewOptions& options) {
    Quarn::StoreReader store(options.StoreFolder);
    // A map takes precedence, and RenderMap then ignores the film, turn, pitch, view, speed and
    // size options.
    Bitmap picture = options.Map.empty() ? RenderSheet(store, options) : RenderMap(store, options);
    // Empties the scene while the store that its clones came from is still open.
    FrameLoop::Reset();
    return picture;
}

} // namespace Game
