#pragma once

#include <vector>

#include "client/Names.h"
#include "platform/scene/Component.h"

namespace Game {

/// The tweens with which a layout opens and closes. They stand still while the group is hidden.
class TweenAnimationGroup : public Platform::Component {
public:
    static constexpr std::string_view MAIN_FIELD = "Animations";

    std::vector<Weak<TweenAnimation>> Animations;
    /// Paused and ended with the group, but not played by it.
    std::vector<Weak<TweenAnimation>> ExtraManagedTweens;

    static constexpr auto Fields() {
        using Quarn::Field;
        return std::tuple{Field{"Animations", &TweenAnimationGroup::Animations},
                          Field{"ExtraManagedTweens", &TweenAnimationGroup::ExtraManagedTweens}};
    }

    // Each answers the seconds of the longest animation, with its delay. Those on hidden nodes are left out.
    float PlayForward();
    float PlayBackward();
    float GetTotalDuration() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<Tween*> ShownTweens() const;
    void Pause(const std::vector<Weak<TweenAnimation>>& animations);

    std::vector<Weak<TweenAnimation>> mPausedTweens;
};

} // namespace Game
