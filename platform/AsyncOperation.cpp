/*
 * Suspends until the next frame before each poll, the first one included.
 */
#include "platform/AsyncOperation.h"

#include "platform/scene/Delay.h"

namespace Platform {

Quarn::Task<> AsyncOperation::Wait() {
    do {
        co_await Delay::NextFrame();
    } while (!Poll());
}

} // namespace Platform
