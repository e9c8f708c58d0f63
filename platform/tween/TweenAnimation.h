#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene/Actions.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace Platform {

/// One end of an authored tween: a number, a list of up to four, or a colour.
struct TweenEnd {
    Vec4 Numbers{0};
    /// How many were written.
    int Count = 0;

    void Load(const StoredValue& stored, LoadContext& context);
};

/// A tween authored in a source, on a property of its own node.
///
///     TweenAnimation: {Property: Scale, From: 0.8, Duration: 0.25, Ease: OutBack}
///
/// An end that is left out is the value that the node has when the tween is made.
class TweenAnimation : public Component {
public:
    /// `Alpha` is that of the node's `Fader`, or else of its `Graphic`.
    enum class EProperty : uint8_t { Scale, Position, Rotation, Color, Alpha, Fill, FontSize };

    EProperty Property = EProperty::Scale;
    TweenEnd From;
    TweenEnd To;
    /// Of one loop.
    float Duration = 0.25F;
    float Delay = 0;
    EEase Ease = EEase::OutQuad;
    /// -1 is for ever.
    int32_t Loops = 1;
    bool Yoyo = false;
    bool RealTime = false;
    /// Plays when the component is created. Otherwise the node stays as it is until the tween is played.
    bool AutoPlay = true;
    /// The tween ends when it is complete, in place of waiting to be played again.
    bool AutoKill = false;
    Actions OnComplete;

    static constexpr auto Fields() {
        using T = TweenAnimation;
        return std::tuple{
            Field{"Property", &T::Property}, Field{"From", &T::From},         Field{"To", &T::To},
            Field{"Duration", &T::Duration}, Field{"Delay", &T::Delay},       Field{"Ease", &T::Ease},
            Field{"Loops", &T::Loops},       Field{"Yoyo", &T::Yoyo},         Field{"RealTime", &T::RealTime},
            Field{"AutoPlay", &T::AutoPlay}, Field{"AutoKill", &T::AutoKill}, Field{"OnComplete", &T::OnComplete}};
    }

    static constexpr auto Methods() {
        return std::tuple{Method{"Restart", &TweenAnimation::Restart},
                          Method{"PlayBackward", &TweenAnimation::PlayBackward}};
    }

    /// Null before the component is created, and once the tween has ended.
    Tween* FindTween() const { return mTween.Get(); }
    /// Makes the tween, paused, if there is none. Throws a `TypeError` when the node lacks the property.
    Tween& GetTween();

    bool IsPlaying() const { return mTween && mTween->IsPlaying(); }

    /// From the start, with the delay.
    void Restart() { GetTween().Restart(); }
    /// From the end.
    void PlayBackward();

protected:
    void OnCreate() override;

private:
    Weak<Tween> mTween;
    /// What the node had before any tween, so that a second tween has the same ends as the first.
    std::optional<Vec4> mAuthoredValue;
};

} // namespace Platform
