#include "platform/scene/Scene.h"

#include <vector>

#include "platform/scene/Node.h"
#include "platform/scene/Time.h"

namespace Platform {

namespace {

struct SceneState {
    Node Root{"scene"};
    std::vector<Weak<Component>> Unstarted;
    /// In the order of their start, which is the order of their per-frame callbacks.
    std::vector<Weak<Component>> Started;
    std::vector<Weak<SceneObject>> Condemned;
    std::vector<std::unique_ptr<SceneObject>> Ended;
};

SceneState& State() {
    // Never destroyed: at exit, components must not outlive the services that their members refer to.
    static SceneState* const state = new SceneState;
    return *state;
}

} // namespace

Node& Scene::Root() {
    Node& root = State().Root;
    root.mIsSceneRoot = true;
    root.mIsActiveInScene = root.mIsActive;
    return root;
}

void Scene::AwaitStart(Component& component) {
    State().Unstarted.emplace_back(&component);
}

void Scene::AwaitDestruction(SceneObject& object) {
    State().Condemned.emplace_back(&object);
}

void Scene::Bury(std::unique_ptr<SceneObject> ended) {
    State().Ended.push_back(std::move(ended));
}

void Scene::StartComponents() {
    SceneState& state = State();
    // By index: starting one component may enable others.
    for (size_t i = 0; i < state.Unstarted.size(); ++i) {
        Component* const component = state.Unstarted[i].Get();
        if (component != nullptr && component->mIsRunning && !component->mIsStarted && !component->IsDoomed()) {
            component->mIsStarted = true;
            state.Started.emplace_back(component);
            component->Call(&Component::OnStart);
        }
    }
    state.Unstarted.clear();
}

void Scene::Update() {
    CallComponents(&Component::OnUpdate);
}

void Scene::LateUpdate() {
    CallComponents(&Component::OnLateUpdate);
}

void Scene::CallComponents(void (Component::*callback)()) {
    StartComponents();
    for (const Weak<Component>& handle : State().Started) {
        Component* const component = handle.Get();
        if (component != nullptr && component->mIsRunning && !component->IsDoomed()) {
            component->Call(callback);
        }
    }
}

void Scene::DestroyDueObjects() {
    std::vector<Weak<SceneObject>>& condemned = State().Condemned;
    // By index: ending one object may condemn others.
    for (size_t i = 0; i < condemned.size(); ++i) {
        SceneObject* const object = condemned[i].Get();
        if (object != nullptr && object->mDestroyTime <= Time::PreciseNow()) {
            object->DestroyNow();
        }
    }
    std::erase(condemned, nullptr);
}

void Scene::FreeEndedObjects() {
    SceneState& state = State();
    if (!state.Ended.empty()) {
        std::erase(state.Started, nullptr);
        std::exchange(state.Ended, {}).clear();
    }
}

void Scene::Clear() {
    // Newest first: what was made later may rely on what was there before it.
    while (Root().ChildCount() > 0) {
        Root().Children().back()->DestroyNow();
    }
    while (!Root().Components().empty()) {
        Root().Components().back()->DestroyNow();
    }
    State().Unstarted.clear();
    State().Condemned.clear();
    FreeEndedObjects();
}

} // namespace Platform
