#pragma once

#include <cstdint>
#include <functional>

#include "base/Delegate.h"

namespace Quarn {

/// Delayed and repeated calls on the main thread, outside the battle. A callback has at most one timer, and a timer
/// ends with the `Tracked` object of its callback.
class EngineTimer {
public:
    using Handler = Delegate<void()>;

    /// The count of a timer that repeats until it is removed.
    static constexpr int32_t FOREVER = 0;

    struct Data {
        /// When the timer is next due, on its clock.
        float OverTime = 0;
        float DelayTime = 0;
        /// The runs left. The timer ends when a run brings this to exactly 0.
        int32_t Count = 0;
        Handler Callback;
        bool IsRealTime = false;
    };

    /// Starts the callback's timer afresh. Another thread may add a callback whose object is not `Tracked`; its delay
    /// then counts from the next update.
    static void Add(const Handler& callback, float delay, int32_t count, bool isRealTime = false);

    /// A timer with no delay and one run, for a callback that carries values. The way from any thread to the main one.
    static void Post(std::function<void()> callback);

    static bool Remove(const Handler& callback);

    /// Valid until the next timer is added. Throws a `KeyNotFoundError` for a callback without a timer.
    static Data& GetData(const Handler& callback);

    static void ClearAll();

    /// Runs each timer that is due once; one that has fallen behind catches up over the next frames. A timer added
    /// meanwhile waits for the next update, and so do those behind a callback that throws.
    static void Update();
};

} // namespace Quarn
