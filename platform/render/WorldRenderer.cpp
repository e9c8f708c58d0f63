/*
 * Gathers the running mesh renderers and the meshes queued by call into a solid and a blended
 * list, then paints them through the main camera. Shadows are drawn from the solid list first,
 * then come solid meshes, blended meshes and quads, with the quads that ignore depth at the very
 * end. Lists, queue, painter and quad batch share one static state that is reused from frame to
 * frame. Queued meshes last until `Draw` has run or, failing that, until the queue is next used in
 * a later frame.
 */
#include "platform/render/WorldRenderer.h"

#include <algorithm>

#include <glm/matrix.hpp>

#include "platform/graphics/Quality.h"
#include "platform/graphics/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/AnimationController.h"
#include "platform/render/effects/QuadBatch.h"
#include "platform/render/effects/QuadSource.h"
#include "platform/render/passes/MeshPainter.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace Platform {
namespace {

/// How far a pose may reach beyond the model at rest, as a share of its height.
constexpr float POSE_REACH = 0.5F;
/// A figure this far outside the view can still cast its shadow into it.
constexpr float SHADOW_REACH = 2;
/// Draws blended things as if they were a little nearer, so that what lies on the ground does not flicker in it.
constexpr float DECAL_DEPTH_BIAS = 0.004F;
constexpr Vec4 BLOB_SHADOW_COLOR{0.05F, 0.04F, 0.15F, 0.5F};
// Already of unit length: 0.2304 + 0.64 + 0.1296 = 1.
constexpr Vec3 DEFAULT_TO_SUN{-0.48F, 0.8F, -0.36F};

/// Meshes that were asked for by a call, and not by a renderer.
struct QueuedMesh {
    AssetRef<Mesh> Shape;
    AssetRef<Material> Look;
    // Null from the start means any camera; one that has died since the call means none, see
    // `CollectMeshes`.
    Weak<Camera> OnlyFor;
    Mat4 Matrix{1};
    Vec4 Tint{1};
    // A range in `Queue::Instances`, kept as numbers because that vector may move its contents
    // while it grows. The count stays 0 for a mesh from `DrawMesh`.
    size_t FirstInstance = 0;
    size_t InstanceCount = 0;
};

struct Queue {
    std::vector<QueuedMesh> Meshes;
    std::vector<MeshInstance> Instances;
    int64_t Frame = 0;

    void Clear() {
        Meshes.clear();
        Instances.clear();
    }
};

/// Apart from the queue, only what saves work from one frame to the next.
struct RendererState {
    Queue Queued;
    std::vector<MeshDraw> Solid;
    std::vector<MeshDraw> Blended;
    MeshPainter Painter;
    QuadBatch Quads;
    MultisampleTarget Smoothed;
    Light DefaultLight;
};

RendererState& State() {
    static RendererState state;
    return state;
}

/// Drops what earlier frames left behind because they were not drawn.
Queue& QueueOfThisFrame() {
    Queue& queue = State().Queued;
    // The exchange stores the present frame and yields the one before. If the queue was last used
    // in frame 7 and this is frame 9, it is cleared once, and further calls in frame 9 keep what
    // was added.
    if (std::exchange(queue.Frame, Time::FrameCount()) != Time::FrameCount()) {
        queue.Clear();
    }
    return queue;
}

// An element past the end of the block's colours, or a block with none, gives white.
Vec4 TintOf(const PropertyBlock& block, size_t element) {
    const std::span<const Vec4> colors = block.Vectors(Material::COLOR);
    return element < colors.size() ? colors[element] : Vec4(1);
}

Bounds Grown(const Bounds& bounds, float margin) {
    return {bounds.Min - margin, bounds.Max + margin};
}

// Tests the four side planes, not near and far. Each plane is a sum or difference of matrix rows,
// and the matrix is transposed because glm stores columns. Adding the half size along the plane's
// normal tests the corner that lies furthest inside, so a box is dropped only when it is wholly
// beyond one plane. Near the corners of the view a box outside may still pass, which merely costs
// a draw.
bool IsInView(const Bounds& bounds, const Mat4& viewProjection) {
    const Mat4 rows = glm::transpose(viewProjection);
    const auto reaches = [&](Vec4 plane) {
        return glm::dot(plane, Vec4(bounds.Center(), 1)) + glm::dot(glm::abs(Vec3(plane)), bounds.Size() / 2.0F) >= 0;
    };
    return reaches(rows[3] + rows[0]) && reaches(rows[3] - rows[0]) && reaches(rows[3] + rows[1]) &&
           reaches(rows[3] - rows[1]);
}

/// Solid meshes go from near to far with the ground last, which spares hidden pixels; blended ones from far to near.
void Enlist(MeshDraw draw, const FrameView& view) {
    const float distance = glm::distance(view.Eye, draw.Extent.Center());
    if (draw.Look->IsBlended()) {
        // Both lists are sorted in rising order, so the sign is turned: distances 10 and 3 become
        // -10 and -3, and the far one comes first.
        draw.Order = -distance;
        State().Blended.push_back(draw);
    } else {
        // Meshes with a light map get the greatest float and come last, skinned ones get 0 and
        // come first, and the rest go by distance.
        draw.Order = draw.Baked != nullptr ? std::numeric_limits<float>::max() : draw.IsSkinned ? 0 : distance;
        State().Solid.push_back(draw);
    }
}

/// Stands in for a figure's shadow where the quality level has none. Its shape fills most of its quad, since every
/// pixel of that costs the same in software, seen or not. It shrinks with the first bone, as the dead do.
void AddBlobShadow(const MeshRenderer& renderer, const Mat4& firstBone) {
    constexpr float WIDTH_PER_HEIGHT = 0.42F;
    // The bone's second column carries its height scale in the world. A model 2 high at scale 1
    // gives 2 * 1 * 0.42 = 0.84, and half of that once the bone has shrunk to half.
    const float reach = renderer.SharedMesh->GetBounds().Size().y * glm::length(firstBone[1]) * WIDTH_PER_HEIGHT;
    State().Quads.Add(EParticleShape::Smoke, renderer.GetNode().WorldMatrix()[3], {reach, 0, 0}, {0, 0, reach},
                      QuadBatch::Blend(BLOB_SHADOW_COLOR, 0));
}

void Collect(const MeshRenderer& renderer, const FrameView& view) {
    const Mat4& toWorld = renderer.GetNode().WorldMatrix();
    // A first column of zeros means that the node is scaled to nothing, so there is nothing to
    // draw.
    if (!renderer.SharedMesh || !renderer.SharedMaterial || renderer.SharedMesh->GetBounds().IsEmpty() ||
        toWorld[0] == Vec4(0)) {
        return;
    }
    const Bounds& rest = renderer.SharedMesh->GetBounds();
    // A static mesh under a baked light is kept out of the shadow casters below.
    const bool isBaked = renderer.IsStatic && view.Lighting->Baking.IsBaked;
    // The extent of a skinned mesh is grown before it goes into the world: a model 2 high gets 2 *
    // 0.5 = 1 more on each side. The placement points at the node's own matrix, so that must stay
    // put until the lists are painted.
    MeshDraw draw{
        .Shape = renderer.SharedMesh.get(),
        .Look = renderer.SharedMaterial.get(),
        .Placements = {&toWorld, 1},
        .Tint = ToVec4(renderer.Tint),
        .Extent = Grown(rest, renderer.IsSkinned() ? rest.Size().y * POSE_REACH : 0).Transformed(toWorld),
        .IsSkinned = renderer.IsSkinned(),
        .CastsShadows = renderer.CastsShadows && !isBaked && renderer.SharedMaterial->Kind == EMaterialKind::Lit,
        .ReceivesShadows = renderer.ReceivesShadows,
        .Baked = LightMaps::Find(renderer.LightMapIndex),
        .LightMapScaleOffset = renderer.LightMapScaleOffset};
    if (!IsInView(Grown(draw.Extent, draw.CastsShadows ? SHADOW_REACH : 0), view.ViewProjection)) {
        return;
    }
    // Comes after the view test, so that no curves are sampled here for a figure out of view. The
    // matrices belong to the controller and are only borrowed by the draw.
    if (AnimationController* skin = renderer.Skin()) {
        const Pose pose = skin->CurrentPose();
        draw.Placements = skin->PlaceBones(pose);
        draw.Tint.a *= pose.front().Opacity;
    }
    if (draw.IsSkinned && draw.CastsShadows && Quality::Current().ShadowMapSize == 0) {
        AddBlobShadow(renderer, draw.Placements.front());
    }
    Enlist(draw, view);
}

// Queued meshes skip the view test. For instances the extent is that of the first copy, so the
// whole group is sorted by where that one stands. The draw points into the queue, which must not
// change before painting is done.
void Collect(const QueuedMesh& queued, const FrameView& view) {
    Enlist({.Shape = queued.Shape.get(),
            .Look = queued.Look.get(),
            .Placements = {&queued.Matrix, 1},
            .Instances = std::span(State().Queued.Instances).subspan(queued.FirstInstance, queued.InstanceCount),
            .Tint = queued.Tint,
            .Extent = queued.Shape->GetBounds().Transformed(queued.Matrix)},
           view);
}

void CollectMeshes(const Camera& camera, const FrameView& view) {
    RendererState& state = State();
    state.Solid.clear();
    state.Blended.clear();
    for (const MeshRenderer* renderer : MeshRenderer::Running()) {
        Collect(*renderer, view);
    }
    for (const QueuedMesh& queued : QueueOfThisFrame().Meshes) {
        // A dead camera also reads as null, so the expiry check keeps its meshes from showing up
        // in other cameras.
        if (queued.OnlyFor == &camera || (!queued.OnlyFor && !queued.OnlyFor.IsExpired())) {
            Collect(queued, view);
        }
    }
    // Stable, so that draws of equal order, such as all those with a light map, keep their order
    // of arrival instead of swapping between frames.
    std::ranges::stable_sort(state.Solid, {}, &MeshDraw::Order);
    std::ranges::stable_sort(state.Blended, {}, &MeshDraw::Order);
}

FrameView ViewThrough(const Camera& camera) {
    FrameView view{camera.ViewProjection(), camera.GetNode().Position(), &State().DefaultLight, DEFAULT_TO_SUN};
    if (!Light::Running().empty()) {
        // With several lights running, the last one wins.
        view.Lighting = Light::Running().back();
        view.ToSun = -view.Lighting->GetNode().Forward();
    }
    return view;
}

void DrawQuads(const Camera& camera, const FrameView& view, bool isInFront) {
    // Built with a scale of 1, so that the axes are of unit length whatever the scale of the
    // camera's node.
    const Mat4 axes = ComposeTransform(view.Eye, camera.GetNode().Rotation(), Vec3(1));
    const Viewpoint viewpoint{view.Eye, axes[0], axes[1], axes[2]};
    for (QuadSource* source : QuadSource::Running()) {
        if (source->IsAlwaysInFront() == isInFront) {
            source->AddQuads(State().Quads, viewpoint);
        }
    }
    State().Quads.Draw(view.ViewProjection, isInFront ? EDepth::Ignore : EDepth::Test);
}

void DrawThrough(const Camera& camera) {
    RendererState& state = State();
    FrameView view = ViewThrough(camera);
    Graphics::ResetStatistics();
    CollectMeshes(camera, view);
    // Needs the collected list, and comes before the target of the picture is chosen and cleared.
    state.Painter.DrawShadows(state.Solid, view);

    const int samples = Quality::Current().Samples;
    if (samples > 0) {
        state.Smoothed.Begin(Screen::Size(), samples);
    } else {
        state.Smoothed.Release();
        Graphics::TargetWindow();
    }
    Graphics::Clear(ToVec4(camera.Background));
    state.Painter.Draw(state.Solid, view);
    // Shifts the clip-space z of every point by the same amount; with `Near` at 0.5 that is 0.002.
    // Shadows and solid meshes are already drawn with the unshifted matrix, while blended meshes
    // and both rounds of quads use this one.
    view.ViewProjection[3].z -= DECAL_DEPTH_BIAS * camera.Near;
    state.Painter.Draw(state.Blended, view);
    DrawQuads(camera, view, false);
    if (samples > 0) {
        // The quads still to come ignore depth, so they can wait until the smoothed picture is
        // resolved.
        state.Smoothed.Resolve();
    }
    DrawQuads(camera, view, true);
}

// `Draw` does not check for a window itself, so the hook does.
void DrawIfThereIsAWindow() {
    if (Window::Current() != nullptr) {
        WorldRenderer::Draw();
    }
}

void PresentIfThereIsAWindow() {
    if (Window* window = Window::Current()) {
        window->Present();
    }
}

} // namespace

void WorldRenderer::Install() {
    FrameLoop::AddHook(EFramePhase::DrawWorld, &DrawIfThereIsAWindow);
    FrameLoop::AddHook(EFramePhase::Present, &PresentIfThereIsAWindow);
}

void WorldRenderer::Draw() {
    if (const Camera* camera = Camera::Main()) {
        DrawThrough(*camera);
    } else {
        Graphics::BeginFrame();
    }
    // Also lets go of the assets that the queued meshes held.
    State().Queued.Clear();
}

void WorldRenderer::DrawMesh(AssetRef<Mesh> mesh, AssetRef<Material> material, const Mat4& matrix,
                             const PropertyBlock& block, size_t element, Camera* camera) {
    // Without a mesh or a material the call does nothing.
    if (mesh && material) {
        QueueOfThisFrame().Meshes.push_back(
            {std::move(mesh), std::move(material), camera, matrix, TintOf(block, element)});
    }
}

void WorldRenderer::DrawInstanced(AssetRef<Mesh> mesh, AssetRef<Material> material, std::span<const Mat4> matrices,
                                  const PropertyBlock& block, Camera* camera) {
    if (!mesh || !material || matrices.empty()) {
        return;
    }
    Queue& queue = QueueOfThisFrame();
    // Has to be added before the loop, while the size of `Instances` is still the index of the
    // first new copy. With 5 queued already and 3 matrices, the range starts at 5 and the loop
    // fills 5 to 7.
    queue.Meshes.push_back({.Shape = std::move(mesh),
                            .Look = std::move(material),
                            .OnlyFor = camera,
                            .Matrix = matrices.front(),
                            .FirstInstance = queue.Instances.size(),
                            .InstanceCount = matrices.size()});
    for (size_t i = 0; i < matrices.size(); ++i) {
        // Only three rows are kept, so the matrices must be affine, with a last row of 0, 0, 0, 1.
        const Mat4 rows = glm::transpose(matrices[i]);
        queue.Instances.push_back({{rows[0], rows[1], rows[2]}, TintOf(block, i)});
    }
}

} // namespace Platform
