/*
 * Drives a component's callbacks from its flags and the state of its node. `CreateIfDue` and
 * `SwitchIfDue` act only on a change, so calling them again does no harm. Destruction notifies
 * first, then cancels the routines and ends the lifetime, and last takes the component from its
 * node and hands it to the scene.
 */
#include "platform/scene/Component.h"

#include "platform/scene/Guarded.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Platform {

const std::string& Component::Name() const {
    return mNode->Name();
}

void Component::SetEnabled(bool isEnabled) {
    mIsEnabled = isEnabled;
    SwitchIfDue();
}

bool Component::IsDoomed() const {
    return SceneObject::IsDoomed() || mNode->IsDoomed();
}

void Component::DestroyNow() {
    if (mIsEnding) {
        return;
    }
    NotifyOfEnd();
    End();
    Scene::Bury(mNode->Release(*this));
}

void Component::Call(void (Component::*callback)()) {
    try {
        (this->*callback)();
    } catch (const std::exception& error) {
        ReportFailure(SimpleTypeName(typeid(*this)) + " on " + mNode->Path(), error);
    }
}

void Component::CreateIfDue() {
    if (!mIsCreated && !mIsEnding && mNode->IsActiveInScene()) {
        mIsCreated = true;
        Call(&Component::OnCreate);
    }
}

void Component::SwitchIfDue() {
    const bool shouldRun = mIsCreated && mIsEnabled && !mIsEnding && mNode->IsActiveInScene();
    if (shouldRun == mIsRunning) {
        return;
    }
    // Set before the callback runs, so that a `SetEnabled` inside it compares with the new state.
    mIsRunning = shouldRun;
    if (shouldRun && !mIsStarted) {
        Scene::AwaitStart(*this);
    }
    Call(shouldRun ? &Component::OnEnable : &Component::OnDisable);
}

void Component::NotifyOfEnd() {
    // With this flag set, `SwitchIfDue` finds that the component should not run, so `OnDisable`
    // comes before `OnDestroy`.
    if (std::exchange(mIsEnding, true)) {
        return;
    }
    Doom();
    SwitchIfDue();
    if (mIsCreated) {
        Call(&Component::OnDestroy);
    }
}

void Component::End() {
    mTasks.Cancel();
    EndLifetime();
}

} // namespace Platform
