#pragma once

#include <optional>
#include <vector>

#include "platform/render/Camera.h"

namespace Game {

/// The camera of a battlefield. It starts at the local player's point, and a drag that moves no hero pans it within its
/// limits. Points are (x, z).
class BattleCamera final : public Platform::Component {
public:
    /// Absent until the map has loaded.
    static inline Quarn::Weak<BattleCamera> Inst;

    Quarn::Weak<Platform::Camera> TargetCamera;
    /// By player index; later players take the last.
    std::vector<Platform::Vec2> PlayerPoints;
    Platform::Vec2 LimitMin{0};
    Platform::Vec2 LimitMax{10};

    static constexpr auto Fields() {
        using Quarn::Field;
        using T = BattleCamera;
        return std::tuple{Field{"TargetCamera", &T::TargetCamera}, Field{"PlayerPoints", &T::PlayerPoints},
                          Field{"LimitMin", &T::LimitMin}, Field{"LimitMax", &T::LimitMax}};
    }

    /// The camera of `Inst`, which must be present.
    static Platform::Camera& Cam() { return *Inst->TargetCamera; }

    /// Goes back to where it was created.
    void Clear();
    /// Goes back to the local player's point, as at the start, and ends a running pan.
    void BattleRest();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void MoveToPlayerPoint();
    void PanBy(Platform::Vec2 pixels);
    void MoveTo(Platform::Vec2 point);

    /// Where the pointer last was in the running pan.
    std::optional<Platform::Vec2> mCameraDragStartPos;
    Platform::Vec3 mInitialPos{0};
};

} // namespace Game
