/*
 * Gives off particles, moves them and turns them into quads. Each late update calls `Advance`,
 * which moves the living, counts how many are due and emits them; `AddQuads` only reads the
 * result. Particles are kept in the node's space when `FollowsNode` is set and in the world
 * otherwise, and moving, emitting and drawing must agree on that. Random numbers come from one
 * seeded generator, so the order of the draws is part of the result.
 */
#include "platform/render/effects/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/graphics/Quality.h"
#include "platform/render/effects/QuadBatch.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "platform/storage/Storage.h"

namespace Platform {
namespace {

constexpr int PREWARM_STEPS = 32;
/// An emitter that gives off no more than this makes a picture, such as a ring, which must not be thinned out.
constexpr float FEW = 4;

// At a share of 0.25, 40 becomes 10, 10 becomes 4 rather than 2.5, and 3 stays 3.
float Thinned(float count) {
    return count > FEW ? std::max(count * Quality::Current().ParticleShare, FEW) : count;
}

Vec3 DirectionOr(Vec3 vector, Vec3 fallback) {
    const float length = glm::length(vector);
    return length > 0 ? vector / length : fallback;
}

Vec3 TurnedAboutY(Vec3 vector, float sine, float cosine) {
    return {vector.x * cosine + vector.z * sine, vector.y, vector.z * cosine - vector.x * sine};
}

struct QuadAxes {
    Vec3 Right;
    Vec3 Up;
};

QuadAxes AxesFor(EParticleFacing facing, const Viewpoint& view, Vec3 heading, Vec3 velocity) {
    switch (facing) {
        case EParticleFacing::Camera: break;
        case EParticleFacing::Ground: return {{heading.z, 0, -heading.x}, heading};
        case EParticleFacing::Upright: return {view.Right, {0, 1, 0}};
        case EParticleFacing::Motion: {
            // The part of the velocity across the line of sight. Something flying straight at the
            // viewer has none and falls back to the view's up.
            const Vec3 up = DirectionOr(velocity - view.Forward * glm::dot(velocity, view.Forward), view.Up);
            return {glm::cross(up, view.Forward), up};
        }
    }
    return {view.Right, view.Up};
}

} // namespace

void NumberRange::Load(const StoredValue& stored, LoadContext&) {
    // A single number stands for both ends, so nothing varies.
    const Vec2 ends = stored.IsList() ? Read<Vec2>(stored) : Vec2(stored.Number());
    Least = ends.x;
    Most = ends.y;
}

void ParticleEmitter::OnStart() {
    // Unlike each other, yet the same in every run, so that pictures of a run can be compared.
    mRandom.SetSeed(static_cast<int32_t>(Time::FrameCount() * MAX_PARTICLES +
                                         (std::ranges::find(Running(), this) - Running().begin())));
    // Otherwise the first particles would be spread along a path from wherever this field pointed
    // before.
    mLastPosition = GetNode().Position();
    for (int step = 0; IsPrewarmed && step < PREWARM_STEPS; ++step) {
        // The steps add up to the longest life: 3.2 seconds make 32 steps of 0.1.
        Advance(Life.Most / PREWARM_STEPS);
    }
}

void ParticleEmitter::OnLateUpdate() {
    Advance(Time::Delta());
}

void ParticleEmitter::Advance(float delta) {
    // Older particles move first, so new ones begin at age 0 where they were emitted.
    Move(delta);
    const int count = CountDue(delta);
    for (int i = 1; i <= count && mParticles.size() < MAX_PARTICLES; ++i) {
        // Spreads particles along the node's path in this frame: four of them get 0.25, 0.5, 0.75
        // and 1. Without a rate, a burst comes out whole at the present position.
        Emit(Rate > 0 ? static_cast<float>(i) / static_cast<float>(count) : 1);
    }
    mLastPosition = GetNode().Position();
}

void ParticleEmitter::Move(float delta) {
    // Exponential, so that two half steps slow a particle as much as one full step.
    const float keptSpeed = std::exp(-Drag * delta);
    const float sine = std::sin(glm::radians(Orbit * delta));
    const float cosine = std::cos(glm::radians(Orbit * delta));
    // In the node's own space the axis of the orbit is the origin.
    const Vec3 axis = FollowsNode ? Vec3(0) : GetNode().Position();
    for (Particle& particle : mParticles) {
        particle.Age += delta;
        particle.Angle += particle.Spin * delta;
        particle.Velocity.y -= Gravity * delta;
        particle.Velocity = TurnedAboutY(particle.Velocity * keptSpeed, sine, cosine);
        particle.Position = axis + TurnedAboutY(particle.Position - axis, sine, cosine) + particle.Velocity * delta;
    }
    std::erase_if(mParticles, [](const Particle& particle) { return particle.Age >= particle.Life; });
}

int ParticleEmitter::CountDue(float delta) {
    // Only time after the delay counts. With a delay of 1, a frame from 0.9 to 1.1 owes just 0.1
    // seconds' worth.
    const float before = std::max(mAge - Delay, 0.0F);
    mAge += delta;
    if (mAge < Delay) {
        return 0;
    }
    const float now = Duration > 0 ? std::min(mAge - Delay, Duration) : mAge - Delay;
    mOwed += Thinned(Rate) * std::max(now - before, 0.0F);
    // True from the first pass on, so the burst comes once, in the first frame that reaches the
    // delay.
    if (!std::exchange(mHasBurst, true)) {
        mOwed += Thinned(static_cast<float>(Burst));
    }
    const float due = std::floor(mOwed);
    // The fraction is carried over: of 2.6 owed, 2 come out and 0.6 waits. Slow rates would
    // otherwise never emit.
    mOwed -= due;
    return due > 0 ? static_cast<int>(std::min<float>(due, MAX_PARTICLES)) : 0;
}

float ParticleEmitter::Draw(NumberRange range) {
    return Lerp(range.Least, range.Most, mRandom.NextFloat());
}

Vec3 ParticleEmitter::DrawDirection() {
    const float around = glm::radians(Draw({0, 360}));
    const bool isFlat = Volume == EEmitterVolume::Disc || Volume == EEmitterVolume::Ring;
    const float height = isFlat ? 0 : Draw({-1, 1});
    // An even choice of height spreads directions evenly over a sphere; flat volumes have height 0
    // and so radius 1.
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::sin(around), height, radius * std::cos(around)};
}

Vec3 ParticleEmitter::DrawPlace(Vec3 direction) {
    constexpr NumberRange EITHER_WAY{-1, 1};
    switch (Volume) {
        // The cube root keeps particles from crowding in the middle: a draw of 0.125 lands at
        // radius 0.5. The disc needs a square root for the same reason.
        case EEmitterVolume::Ball: return direction * std::cbrt(Draw({0, 1}));
        case EEmitterVolume::Box: return {Draw(EITHER_WAY), Draw(EITHER_WAY), Draw(EITHER_WAY)};
        case EEmitterVolume::Disc: direction *= std::sqrt(Draw({0, 1})); break;
        case EEmitterVolume::Ring: break;
    }
    // Disc and ring get a height here as well, which `Extent` scales.
    return {direction.x, Draw(EITHER_WAY), direction.z};
}

void ParticleEmitter::Emit(float shareOfFrame) {
    const Vec3 direction = DrawDirection();
    Particle particle{.Position = DrawPlace(direction) * Extent,
                      .Velocity = Velocity + direction * Draw(Speed),
                      .Age = 0,
                      .Life = Draw(Life),
                      .Size = Draw(Size),
                      .Angle = Draw(Angle),
                      .Spin = Draw(Spin)};
    if (!FollowsNode) {
        const Mat4& toWorld = GetNode().WorldMatrix();
        const Vec3 origin = glm::mix(mLastPosition, GetNode().Position(), shareOfFrame);
        // A last component of 0 turns and scales without moving, as the origin already holds the
        // position.
        particle.Position = origin + Vec3(toWorld * Vec4(particle.Position, 0));
        particle.Velocity = toWorld * Vec4(particle.Velocity, 0);
    }
    mParticles.push_back(particle);
}

void ParticleEmitter::AddQuads(QuadBatch& batch, const Viewpoint& view) {
    const Mat4& node = GetNode().WorldMatrix();
    const Mat4 toWorld = FollowsNode ? node : Mat4(1);
    // Taken from the node's x axis alone, and applied to the size even of particles that do not
    // follow the node.
    const float scale = glm::length(Vec3(node[0]));
    const Vec3 heading = DirectionOr({node[2].x, 0, node[2].z}, {0, 0, 1});
    for (const Particle& particle : mParticles) {
        const float share = particle.Age / particle.Life;
        const QuadAxes axes = AxesFor(Facing, view, heading, toWorld * Vec4(particle.Velocity, 0));
        // Half the size, since the quad reaches this far to either side of its middle.
        const float reach = particle.Size * scale * SampleStops(Growth, share, 1.0F) / 2;
        const float sine = std::sin(glm::radians(particle.Angle)) * reach;
        const float cosine = std::cos(glm::radians(particle.Angle)) * reach;
        // Turns both axes by the particle's angle: at 90 degrees the first becomes minus up and
        // the second becomes right. `Stretch` lengthens only the second.
        batch.Add(Shape, toWorld * Vec4(particle.Position, 1), axes.Right * cosine - axes.Up * sine,
                  (axes.Up * cosine + axes.Right * sine) * Stretch,
                  QuadBatch::Blend(ToVec4(SampleStops(Colors, share, Colors::WHITE)), Glow));
    }
}

} // namespace Platform
