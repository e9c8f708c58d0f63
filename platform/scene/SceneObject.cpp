/*
 * Records the earliest requested end of an object, queues it with the scene once, and dooms it
 * immediately without a delay.
 */
#include "platform/scene/SceneObject.h"

#include <algorithm>

#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace Platform {

void SceneObject::Destroy(float delay) {
    if (mDestroyTime == NEVER) {
        Scene::AwaitDestruction(*this);
    }
    mDestroyTime = std::min(mDestroyTime, Time::PreciseNow() + std::max(0.0F, delay));
    if (delay <= 0) {
        Doom();
    }
}

} // namespace Platform
