/*
 * Runs a frame as a fixed sequence of scene steps, hooks and resumed routines. Hooks lie in one
 * list per phase, and each runs guarded, so that one failure does not stop the rest.
 */
#include "platform/scene/FrameLoop.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/scene/Delay.h"
#include "platform/scene/Guarded.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace Platform {

namespace {

// Counts the phases by the last one, so `Present` must stay at the end of the enum.
constexpr size_t PHASE_COUNT = static_cast<size_t>(EFramePhase::Present) + 1;

struct LoopState {
    std::array<std::vector<FrameLoop::Hook>, PHASE_COUNT> Hooks;
    bool IsDrawing = true;
};

LoopState state;

std::vector<FrameLoop::Hook>& HooksOf(EFramePhase phase) {
    return state.Hooks[static_cast<size_t>(phase)];
}

void RunHooks(EFramePhase phase) {
    std::vector<FrameLoop::Hook>& hooks = HooksOf(phase);
    // By index, and on a copy: a hook may add and remove hooks.
    for (size_t i = 0; i < hooks.size(); ++i) {
        RunGuarded("a frame hook", FrameLoop::Hook(hooks[i]));
    }
    // Removed hooks are erased only after the loop, or the indices would shift while it runs.
    std::erase_if(hooks, [](const FrameLoop::Hook& hook) { return !hook; });
}

} // namespace

void FrameLoop::Step(float realDelta) {
    Time::Advance(realDelta);
    Scene::StartComponents();
    RunHooks(EFramePhase::Input);
    Scene::Update();
    Delay::ResumeDue(Delay::EMoment::AfterUpdate);
    RunHooks(EFramePhase::Animate);
    Scene::LateUpdate();
    // A second pass, for components that became due during this frame's updates: they start before
    // they are drawn.
    Scene::StartComponents();
    Scene::DestroyDueObjects();
    RunHooks(EFramePhase::Layout);
    if (state.IsDrawing) {
        RunHooks(EFramePhase::DrawWorld);
        RunHooks(EFramePhase::DrawUI);
        RunHooks(EFramePhase::Present);
    }
    Delay::ResumeDue(Delay::EMoment::EndOfFrame);
    Scene::FreeEndedObjects();
}

void FrameLoop::AddHook(EFramePhase phase, const Hook& hook) {
    std::vector<Hook>& hooks = HooksOf(phase);
    if (std::ranges::find(hooks, hook) == hooks.end()) {
        hooks.push_back(hook);
    }
}

// Leaves an empty hook in place of the old one, so that a running `RunHooks` keeps its position.
void FrameLoop::RemoveHook(EFramePhase phase, const Hook& hook) {
    std::ranges::replace(HooksOf(phase), hook, Hook());
}

void FrameLoop::SetDrawing(bool isDrawing) {
    state.IsDrawing = isDrawing;
}

void FrameLoop::Reset() {
    // The scene goes first: what its ending components still add or await is dropped by the lines
    // below.
    Scene::Clear();
    Delay::ForgetAll();
    Time::Reset();
    state = {};
}

} // namespace Platform
