#pragma once

#include <cstdint>
#include <optional>

#include "client/battle/effects/FXAsset.h"
#include "platform/render/effects/WorldText.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenAnimation.h"

/// The scripts that an effect's author puts on its root.

namespace Game {

/// Leaves the effect where it appeared, also when its owner walks on or is removed.
class DontFollowOwnerFXAsset final : public Platform::Component, public IFXAssetScriptable {
protected:
    void OnStart() override;
};

/// Ends the effect after so many seconds, whatever becomes of its simulation effect.
class DurationFXAsset final : public Platform::Component, public IFXAssetScriptable {
public:
    static constexpr std::string_view MAIN_FIELD = "Duration";

    float Duration = 0;

    static constexpr auto Fields() { return std::tuple{Quarn::Field{"Duration", &DurationFXAsset::Duration}}; }

protected:
    void OnStart() override;
};

/// Ends the effect so many seconds after its simulation effect.
class EffectFXAsset final : public Platform::Component, public IFXAssetScriptable {
public:
    static constexpr std::string_view MAIN_FIELD = "DelayDestruction";

    float DelayDestruction = 0;

    static constexpr auto Fields() {
        return std::tuple{Quarn::Field{"DelayDestruction", &EffectFXAsset::DelayDestruction}};
    }

protected:
    void OnUpdate() override;
};

/// Shows the stacks of the simulation effect over the owner's head, and restarts a tween whenever they change.
class StacksCountViewFXAsset final : public Platform::Component, public IFXAssetScriptable {
public:
    Quarn::Weak<Platform::WorldText> Label;
    Quarn::Weak<Platform::TweenAnimation> Anim;

    static constexpr auto Fields() {
        return std::tuple{Quarn::Field{"Label", &StacksCountViewFXAsset::Label},
                          Quarn::Field{"Anim", &StacksCountViewFXAsset::Anim}};
    }

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    int32_t mOldValue = 0;
};

/// Moves the effect to a point of its owner, along the chosen axes. It stays put while the owner has no model.
class ToOwnerPointFXAsset : public Platform::Component, public IFXAssetScriptable {
public:
    bool X = true;
    bool Y = true;
    bool Z = true;

    static constexpr auto Fields() {
        using T = ToOwnerPointFXAsset;
        return std::tuple{Quarn::Field{"X", &T::X}, Quarn::Field{"Y", &T::Y}, Quarn::Field{"Z", &T::Z}};
    }

protected:
    virtual std::optional<Platform::Vec3> PointOf(const BattleObjectView& owner) const = 0;
    void OnStart() override;
};

class ToHitValueTipsPointFXAsset final : public ToOwnerPointFXAsset {
protected:
    std::optional<Platform::Vec3> PointOf(const BattleObjectView& owner) const override;
};

class ToHudPointFXAsset final : public ToOwnerPointFXAsset {
protected:
    std::optional<Platform::Vec3> PointOf(const BattleObjectView& owner) const override;
};

} // namespace Game
