#pragma once

#include <cstdint>
#include <vector>

#include "base/math/FRandom.h"
#include "platform/render/effects/ParticleSheet.h"
#include "platform/render/effects/QuadSource.h"

namespace Platform {

class LoadContext;
class StoredValue;

/// What a number is drawn from. A source writes `[least, most]`, or one number.
struct NumberRange {
    float Least = 0;
    float Most = 0;

    void Load(const StoredValue& stored, LoadContext& context);
};

enum class EParticleFacing : uint8_t {
    Camera,
    /// Lies flat, with its top toward the emitter's +z.
    Ground,
    /// Stands up, turned toward the camera.
    Upright,
    /// Its top points where it flies.
    Motion,
};

enum class EEmitterVolume : uint8_t { Ball, Box, Disc, Ring };

/// Gives off small pictures that fly, change and fade. They end with the emitter. `docs/models.md` explains the fields.
class ParticleEmitter final : public QuadSource {
public:
    /// Bounds what one emitter can cost, whatever its source says.
    static constexpr size_t MAX_PARTICLES = 256;

    EParticleShape Shape = EParticleShape::Glow;
    EParticleFacing Facing = EParticleFacing::Camera;
    std::vector<Color> Colors;
    float Glow = 0.6F;

    int Burst = 0;
    float Rate = 0;
    float Delay = 0;
    /// For how long `Rate` holds; 0 is for ever.
    float Duration = 0;
    bool IsPrewarmed = false;

    EEmitterVolume Volume = EEmitterVolume::Ball;
    /// Half the volume's size.
    Vec3 Extent{0};
    Vec3 Velocity{0};
    /// Added to the velocity, away from the volume's centre.
    NumberRange Speed;
    float Gravity = 0;
    float Drag = 0;
    /// Degrees a second round the emitter's upright axis.
    float Orbit = 0;
    /// Whether particles move with the node, or stay behind.
    bool FollowsNode = false;

    NumberRange Life{1, 1};
    NumberRange Size{0.3F, 0.3F};
    std::vector<float> Growth;
    /// Height over width.
    float Stretch = 1;
    NumberRange Angle;
    NumberRange Spin;

    static constexpr auto Fields() {
        using Self = ParticleEmitter;
        return std::tuple{Field{"Shape", &Self::Shape},
                          Field{"Facing", &Self::Facing},
                          Field{"Colors", &Self::Colors},
                          Field{"Glow", &Self::Glow},
                          Field{"Burst", &Self::Burst},
                          Field{"Rate", &Self::Rate},
                          Field{"Delay", &Self::Delay},
                          Field{"Duration", &Self::Duration},
                          Field{"IsPrewarmed", &Self::IsPrewarmed},
                          Field{"Volume", &Self::Volume},
                          Field{"Extent", &Self::Extent},
                          Field{"Velocity", &Self::Velocity},
                          Field{"Speed", &Self::Speed},
                          Field{"Gravity", &Self::Gravity},
                          Field{"Drag", &Self::Drag},
                          Field{"Orbit", &Self::Orbit},
                          Field{"FollowsNode", &Self::FollowsNode},
                          Field{"Life", &Self::Life},
                          Field{"Size", &Self::Size},
                          Field{"Growth", &Self::Growth},
                          Field{"Stretch", &Self::Stretch},
                          Field{"Angle", &Self::Angle},
                          Field{"Spin", &Self::Spin}};
    }

    size_t ParticleCount() const { return mParticles.size(); }

    void AddQuads(QuadBatch& batch, const Viewpoint& view) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    struct Particle {
        Vec3 Position;
        Vec3 Velocity;
        float Age;
        float Life;
        float Size;
        float Angle;
        float Spin;
    };

    void Advance(float delta);
    void Move(float delta);
    int CountDue(float delta);
    /// `shareOfFrame` places it along the way that the node has come since the last frame.
    void Emit(float shareOfFrame);
    float Draw(NumberRange range);
    Vec3 DrawDirection();
    Vec3 DrawPlace(Vec3 direction);

    std::vector<Particle> mParticles;
    Quarn::FRandom mRandom;
    float mAge = 0;
    float mOwed = 0;
    bool mHasBurst = false;
    Vec3 mLastPosition{0};
};

} // namespace Platform
