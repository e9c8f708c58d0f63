/*
 * Animates nodes and textures frame by frame. Rotation and texture offset build up from frame
 * times, while the swinging position is worked out afresh from the clock and the start position,
 * so it gathers no error.
 */
#include "engine/scenery/Decorations.h"

#include <cmath>

#include <glm/ext/quaternion_geometric.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace Quarn {

using Platform::Time;

namespace {

/// Rises from 0 to `length` and falls back, over and over. Without a length it stays at 0.
float TriangleWave(float value, float length) {
    // A period of 0 would divide by zero below.
    if (length == 0) {
        return 0;
    }
    const float period = 2 * length;
    // With length 2 the period is 4: value 3 gives 2 - |3 - 0 - 2| = 1, on the way back. Rounding
    // down keeps negative values in range too: -1 becomes 3 and also gives 1.
    return length - std::abs(value - std::floor(value / period) * period - length);
}

} // namespace

void AutoRotary::OnUpdate() {
    Platform::Node& node = GetNode();
    // Multiplying on the right turns about the node's own axes; normalizing stops rounding errors
    // from piling up over the frames.
    node.SetLocalRotation(glm::normalize(node.LocalRotation() * Platform::FromAngles(vector * Time::Delta())));
}

void Rulemovement::OnStart() {
    oldPostion = GetNode().Position();
}

void Rulemovement::OnUpdate() {
    const float now = Time::Now();
    GetNode().SetPosition(
        oldPostion + Platform::Vec3(TriangleWave(now * x_speed, x_length), TriangleWave(now * y_speed, y_length), 0));
}

void UVScroll::OnStart() {
    material = GetNode().GetComponent<Platform::MeshRenderer>().OwnMaterial();
}

void UVScroll::OnUpdate() {
    if (material) {
        deltX += SpeedX * Time::Delta() * Direction;
        deltY += SpeedY * Time::Delta() * Direction;
        material->SetTextureOffset(Platform::Material::MAIN_TEXTURE, {deltX, deltY});
    }
}

} // namespace Quarn
