#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handler.h"
#include "platform/ui/pointer/PointerListeners.h"

namespace Quarn {

/// Reports when the pointer comes over its node and when it leaves, also during a drag.
class FUIEnterable : public Platform::Component, public Platform::HoverListener {
public:
    using Handle = Platform::Handler<FUIEnterable&>;

    Handle OnEnterEvent;
    Handle OnExitEvent;

    /// Replaces both handles; either may be empty.
    void Listen(Handle onEnter, Handle onExit) {
        OnEnterEvent = std::move(onEnter);
        OnExitEvent = std::move(onExit);
    }

    void OnPointerEnter(const Platform::PointerEvent&) override { OnEnterEvent.Invoke(*this); }
    void OnPointerExit(const Platform::PointerEvent&) override { OnExitEvent.Invoke(*this); }
};

} // namespace Quarn
