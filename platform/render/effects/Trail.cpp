/*
 * Records where the node has been and draws it as a strip of quads turned toward the camera.
 * OnLateUpdate ages, drops and adds points; AddQuads then joins each point to the one before it,
 * so a single point draws nothing.
 */
#include "platform/render/effects/Trail.h"

#include "platform/render/effects/QuadBatch.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace Platform {
namespace {

constexpr float SHORTEST_STEP = 0.02F;

} // namespace

void Trail::OnLateUpdate() {
    for (Point& point : mPoints) {
        point.Age += Time::Delta();
    }
    // Dropping comes first, so a node at rest whose points have all expired gets a fresh one at
    // its present place.
    std::erase_if(mPoints, [&](const Point& point) { return point.Age >= Life; });
    const Vec3 position = GetNode().Position();
    if (mPoints.empty() || glm::distance(position, mPoints.back().Position) > SHORTEST_STEP) {
        mPoints.push_back({position, 0});
    }
}

void Trail::AddQuads(QuadBatch& batch, const Viewpoint& view) {
    // A slice through the middle of the glow gives the ribbon its soft edges.
    const Vec2 leftUv = ParticleSheet::Uv(EParticleShape::Glow, {-0.8F, 0});
    const Vec2 rightUv = ParticleSheet::Uv(EParticleShape::Glow, {0.8F, 0});
    QuadBatch::Corner lastLeft{};
    QuadBatch::Corner lastRight{};
    for (size_t i = 0; i < mPoints.size(); ++i) {
        const Point& point = mPoints[i];
        // The direction runs from the previous point to the next, which smooths the bends; the end
        // points use themselves for the missing neighbour.
        const Vec3 along = mPoints[std::min(i + 1, mPoints.size() - 1)].Position - mPoints[i > 0 ? i - 1 : 0].Position;
        const Vec3 across = glm::cross(along, point.Position - view.Position);
        const float share = point.Age / Life;
        // A lone point, or a way straight along the line of sight, has no sideways direction, and
        // normalizing zero would give NaN.
        const Vec3 reach = across != Vec3(0) ? glm::normalize(across) * (Width * (1 - share) / 2) : across;
        const Pixel color = QuadBatch::Blend(ToVec4(SampleStops(Colors, share, Colors::WHITE)), Glow);
        const QuadBatch::Corner left{point.Position - reach, leftUv, color};
        const QuadBatch::Corner right{point.Position + reach, rightUv, color};
        if (i > 0) {
            batch.Add(ParticleSheet::Get(), {lastLeft, left, right, lastRight});
        }
        lastLeft = left;
        lastRight = right;
    }
}

} // namespace Platform
