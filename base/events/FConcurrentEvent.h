#pragma once

#include <mutex>

#include "base/events/FEvent.h"

namespace Quarn {

/// An `FEvent` for several threads. All instances share one lock, held for whole dispatches; it is re-entrant, so a
/// listener may still register and remove. Its listeners should not be `Tracked`, which belongs to a single thread.
class FConcurrentEvent : public FEvent {
public:
    static std::recursive_mutex& Locker();

    void ClearListens() override;
    bool DispatchCaptureImpl(AnyEvent event, FEvent* dispatcher) override;
    void DispatchFinishImpl(AnyEvent event, FEvent* dispatcher) override;

protected:
    void ListenImpl(const ListenData& listener) override;
    void RemoveListenImpl(const EventHandler& handler) override;
    bool IsListenImpl(const EventHandler& handler) const override;
};

} // namespace Quarn
