#include "base/events/FConcurrentEvent.h"

namespace Quarn {

std::recursive_mutex& FConcurrentEvent::Locker() {
    static std::recursive_mutex locker;
    return locker;
}

void FConcurrentEvent::ClearListens() {
    const std::scoped_lock lock(Locker());
    FEvent::ClearListens();
}

bool FConcurrentEvent::DispatchCaptureImpl(AnyEvent event, FEvent* dispatcher) {
    const std::scoped_lock lock(Locker());
    return FEvent::DispatchCaptureImpl(event, dispatcher);
}

void FConcurrentEvent::DispatchFinishImpl(AnyEvent event, FEvent* dispatcher) {
    const std::scoped_lock lock(Locker());
    FEvent::DispatchFinishImpl(event, dispatcher);
}

void FConcurrentEvent::ListenImpl(const ListenData& listener) {
    const std::scoped_lock lock(Locker());
    FEvent::ListenImpl(listener);
}

void FConcurrentEvent::RemoveListenImpl(const EventHandler& handler) {
    const std::scoped_lock lock(Locker());
    FEvent::RemoveListenImpl(handler);
}

bool FConcurrentEvent::IsListenImpl(const EventHandler& handler) const {
    const std::scoped_lock lock(Locker());
    return FEvent::IsListenImpl(handler);
}

} // namespace Quarn
