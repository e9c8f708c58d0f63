/*
 * Lets a click through if enough time has passed since the last accepted one, then plays the
 * shared sound and raises the event. Handles without an argument and those that return a task are
 * wrapped into the one handle type that the event stores.
 */
#include "engine/ui/FUIClickable.h"

#include "engine/audio/Audio.h"
#include "engine/ui/RunHandle.h"
#include "platform/scene/Time.h"

namespace Quarn {
namespace {

/// A hair more than 0.2, so that rounding in the sum of frame times does not decide about a click at exactly that time.
constexpr double DEBOUNCE_SECONDS = 0.200001;

} // namespace

void FUIClickable::PlaySound() {
    if (Sound) {
        Audio::Play(Sound, Platform::Vec3(0), Audio::EOptions::ShortSound);
    }
}

void FUIClickable::Reset() {
    Sound = nullptr;
    mLastClickTime = 0;
}

void FUIClickable::OnPointerClick(const Platform::PointerEvent&) {
    const double now = Platform::Time::PreciseNow();
    // After a click accepted at 10.0, one at 10.2 is dropped and one at 10.25 passes. Dropped
    // clicks do not restart the wait.
    if (now - mLastClickTime <= DEBOUNCE_SECONDS) {
        return;
    }
    // Set before the handles run, so a click that one of them raises in turn is dropped as well.
    mLastClickTime = now;
    if (!IsDisableClickSound) {
        PlaySound();
    }
    OnClickHandles.Invoke(*this);
}

void FUIClickable::AddClickHandle(Handle handle) {
    OnClickHandles.Add(std::move(handle));
}

void FUIClickable::SetClickHandle(Handle handle) {
    if (handle) {
        // Inside the check, so that an empty handle leaves the present ones in place.
        OnClickHandles.RemoveListeners();
        AddClickHandle(std::move(handle));
    }
}

void FUIClickable::AddClickHandleVoid(Platform::Handler<> handle) {
    if (handle) {
        AddClickHandle([handle = std::move(handle)](FUIClickable&) { handle(); });
    }
}

void FUIClickable::AddClickHandleAsync(std::function<Task<>(FUIClickable&)> handle) {
    if (handle) {
        AddClickHandle(
            [handle = std::move(handle)](FUIClickable& self) { self.Tasks().Start(RunHandle(handle, self)); });
    }
}

void FUIClickable::AddClickHandleAsync(std::function<Task<>()> handle) {
    if (handle) {
        AddClickHandle([handle = std::move(handle)](FUIClickable& self) { self.Tasks().Start(RunHandle(handle)); });
    }
}

} // namespace Quarn
