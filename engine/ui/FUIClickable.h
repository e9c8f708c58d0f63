#pragma once

#include <any>
#include <functional>

#include "platform/assets/Asset.h"
#include "platform/scene/Component.h"
#include "platform/scene/WiredEvent.h"
#include "platform/ui/pointer/PointerListeners.h"

namespace Platform {
class AudioClip;
}

namespace Quarn {

/// Raises an event when its node is clicked. All clickables share one sound and one debounce: a click within 0.2 s of
/// game time after the last accepted one, of any clickable, is dropped.
class FUIClickable : public Platform::Component, public Platform::ClickListener {
public:
    using Handle = Platform::Handler<FUIClickable&>;

    /// None until the audio has been set up.
    static inline Platform::AssetRef<Platform::AudioClip> Sound;

    bool IsDisableClickSound = false;
    Platform::WiredEvent<FUIClickable&> OnClickHandles;
    /// Free for the screen that owns the widget.
    std::any UserData;

    static constexpr auto Fields() {
        return std::tuple{Field{"IsDisableClickSound", &FUIClickable::IsDisableClickSound},
                          Field{"OnClickHandles", &FUIClickable::OnClickHandles}};
    }

    /// Plays `Sound`, if there is one.
    static void PlaySound();
    /// Forgets the sound and the last click.
    static void Reset();

    void OnPointerClick(const Platform::PointerEvent& event) override;

    // An empty handle is ignored.

    void AddClickHandle(Handle handle);
    /// In place of the handles that code has added.
    void SetClickHandle(Handle handle);
    void AddClickHandleVoid(Platform::Handler<> handle);

    /// Each click starts a routine, which ends with this component at the latest.
    void AddClickHandleAsync(std::function<Task<>(FUIClickable&)> handle);
    void AddClickHandleAsync(std::function<Task<>()> handle);

    /// Each click starts a method of `owner` in the owner's `Tasks()`, so that the routine ends with the owner.
    template <std::derived_from<Tracked> Owner, class Method>
    void AddClickHandleAsync(Owner* owner, Method method) {
        AddClickHandle([weakOwner = Weak<Owner>(owner), method]([[maybe_unused]] FUIClickable& clicked) {
            if (Owner* const alive = weakOwner.Get()) {
                if constexpr (std::is_invocable_v<Method, Owner*>) {
                    alive->Tasks().Start((alive->*method)());
                } else {
                    alive->Tasks().Start((alive->*method)(clicked));
                }
            }
        });
    }

private:
    /// Game time of the last click that any clickable accepted.
    static inline double mLastClickTime = 0;
};

} // namespace Quarn
