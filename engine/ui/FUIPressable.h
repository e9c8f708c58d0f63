#pragma once

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Handler.h"
#include "platform/ui/pointer/PointerListeners.h"

namespace Quarn {

/// Reports a press of its node with false and the release with true, without any debounce.
class FUIPressable : public Platform::Component, public Platform::PressListener {
public:
    bool IsDisableClickSound = false;
    Platform::Handler<FUIPressable&, bool> OnPressable;
    /// Started after `OnPressable`, as a routine of this component.
    std::function<Task<>(FUIPressable&, bool)> OnPressableAsync;

    static constexpr auto Fields() {
        return std::tuple{Field{"IsDisableClickSound", &FUIPressable::IsDisableClickSound}};
    }

    void OnPointerDown(const Platform::PointerEvent& event) override;
    void OnPointerUp(const Platform::PointerEvent& event) override;

private:
    void Report(bool isUp);
};

} // namespace Quarn
