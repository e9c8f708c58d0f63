/*
 * Carries a panel through its life on a layout: Begin registers it there and runs the first hooks,
 * Enable and Disable switch it, and End runs the last hooks, lets go of what the panel holds and
 * destroys the layout. Asset, _M and Root have to be set before Begin, which InitChild does for
 * child panels. Panels that are added are held in mOwnedPanels, and the kept ones are also listed
 * as plain pointers in Children. Ending a panel ends those it owns, but their objects stay until
 * Own retires them or the owner itself is freed.
 */
#include "client/panels/UIScript.h"

#include <algorithm>

#include "client/modules/Module.h"
#include "client/panels/TweenAnimationGroup.h"
#include "client/panels/UIScriptEngineEventHelper.h"
#include "engine/EngineTimer.h"
#include "engine/ui/FUIClickable.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Guarded.h"
#include "platform/scene/Node.h"
#include "platform/ui/pointer/InputReceiver.h"

namespace Game {
namespace {

// Ended panels wait here, because one of their methods may still be on the call stack when the
// owner lets go of them.
std::vector<std::shared_ptr<UIScript>> retired;

} // namespace

UIScript::~UIScript() = default;

void UIScript::Retire(std::shared_ptr<UIScript> panel) {
    retired.push_back(std::move(panel));
    Platform::FrameLoop::AddHook(Platform::EFramePhase::Layout, &FreeRetired);
}

void UIScript::FreeRetired() {
    // The list is emptied before the panels are destroyed, so a destructor that retires another
    // panel adds to a fresh list and not to the one being cleared.
    std::exchange(retired, {}).clear();
}

void UIScript::Begin() {
    mHasBegun = true;
    std::erase(Asset->mPanels, nullptr);
    Asset->mPanels.emplace_back(this);
    if (Asset->CloseElement) {
        Asset->CloseElement->AddClickHandleVoid({this, &UIScript::CloseSelf});
    }
    if (Asset->EngineEventHelper) {
        Asset->EngineEventHelper->Bind(*this);
    }

    // The exception is held back until the enabled state is settled, so that IsDisabled agrees
    // with the layout even when Begin throws.
    std::exception_ptr failure;
    try {
        OnBegin();
    } catch (...) {
        failure = std::current_exception();
    }
    // `OnBegin` may have closed or disabled the panel.
    if (!mIsEnding && !IsDisabled) {
        if (Asset->GetNode().IsActive()) {
            OnEnable();
        } else {
            IsDisabled = true;
        }
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

float UIScript::End(float playBackwardAnimationsWithDelayTime) {
    if (mIsEnding) {
        return 0;
    }
    if (!Asset) {
        Abandon();
        return 0;
    }
    const bool isPlayAnim = !IsDisabled && playBackwardAnimationsWithDelayTime >= 0;
    // Input goes off first, as the layout may stay in sight for its closing animation after the
    // panel has ended.
    DisableInput(true);
    RunEndHooks();
    return OnDestroySelf(isPlayAnim, playBackwardAnimationsWithDelayTime);
}

void UIScript::Abandon() {
    mIsEnding = true;
    // The copy shares ownership of each panel and keeps the loop valid if mOwnedPanels changes
    // meanwhile.
    for (const auto& panel : std::vector(mOwnedPanels)) {
        panel->Abandon();
    }
    Release();
}

void UIScript::CloseSelf() {
    // Release sets _M to null, so a late call has to stop here.
    if (mIsEnding) {
        return;
    }
    if (Parent != nullptr) {
        Parent->RemoveChild(*this);
    } else {
        _M->CloseUI(0);
    }
}

void UIScript::Enable(bool isPlayAnim) {
    if (!IsDisabled || mIsEnding) {
        return;
    }
    Asset->GetNode().SetActive(true);
    CallChildren(&UIScript::OnEnable);
    IsDisabled = false;
    DisableInput(false);
    // The closing animation of an earlier Disable may still be playing; its timer would hide the
    // layout that has just been enabled.
    EngineTimer::Remove({this, &UIScript::WaitAnimationsToDisable});
    if (isPlayAnim && Asset->StartAnimation) {
        Asset->StartAnimation->PlayForward();
    }
    OnEnable();
}

void UIScript::Disable(bool isPlayAnim) {
    if (IsDisabled || mIsEnding) {
        return;
    }
    CallChildren(&UIScript::OnDisable);
    IsDisabled = true;
    DisableInput(true);
    if (isPlayAnim && Asset->StartAnimation) {
        // The layout stays active until the animation has played, since hiding it at once would
        // cut the animation off.
        EngineTimer::Add({this, &UIScript::WaitAnimationsToDisable}, Asset->StartAnimation->PlayBackward(), 1);
    } else {
        WaitAnimationsToDisable();
    }
    OnDisable();
}

void UIScript::SwitchEnableOrDisable(bool isPlayAnim) {
    if (IsDisabled) {
        Enable(isPlayAnim);
    } else {
        Disable(isPlayAnim);
    }
}

void UIScript::DisableInput(bool isDisabled) {
    if (auto* const receiver = Asset->GetNode().FindComponent<Platform::InputReceiver>()) {
        receiver->SetEnabled(!isDisabled);
    }
}

UIScript& UIScript::AddChild(std::shared_ptr<UIScript> ui, UIAssetConfig& asset, bool isAddToChildren) {
    UIScript& child = *ui;
    // Owned and listed before it begins: a child that throws in OnBegin still ends with this
    // panel, and one that calls CloseSelf there is found in Children.
    Own(std::move(ui));
    if (isAddToChildren) {
        Children.push_back(&child);
    }
    return InitChild(child, asset);
}

UIScript& UIScript::InitChild(UIScript& ui, UIAssetConfig& asset) {
    ui.Asset = &asset;
    ui.Parent = this;
    ui.Root = Root;
    ui._M = _M;
    ui.Begin();
    return ui;
}

void UIScript::RemoveChild(UIScript& ui) {
    if (const auto found = std::ranges::find(Children, &ui); found != Children.end()) {
        RemoveChildAt(static_cast<int32_t>(found - Children.begin()));
    }
}

void UIScript::RemoveChildAt(int32_t index) {
    if (index < 0 || index >= std::ssize(Children)) {
        throw Quarn::IndexError("no child panel at " + std::to_string(index));
    }
    UIScript& child = *Children[index];
    // Taken off the list before its hooks run, as these may change Children and make the index
    // stale.
    Children.erase(Children.begin() + index);
    child.ClearChildren();
    child.End(0);
}

// Panels that this one has added without keeping them are not in Children and stay.
void UIScript::ClearChildren() {
    for (UIScript* child : std::vector(Children)) {
        child->ClearChildren();
        child->End(0);
    }
    Children.clear();
}

float UIScript::OnDestroySelf(bool isPlayAnim, float delayTime) {
    Release();
    // The end hooks may have destroyed the layout already.
    if (!Asset) {
        return 0;
    }
    const bool isAnimated = isPlayAnim && Asset->StartAnimation;
    if (isAnimated) {
        // The longer time wins: with a delay of 0.5 and an animation of 0.3 seconds, the layout
        // goes after 0.5 seconds and 0.5 is returned. Without an animation it still waits 0.5
        // seconds, but the answer is 0.
        delayTime = std::max(delayTime, Asset->StartAnimation->PlayBackward());
    }
    Asset->GetNode().Destroy(delayTime);
    return isAnimated ? delayTime : 0;
}

void UIScript::Own(std::shared_ptr<UIScript> ui) {
    // A list that is filled again and again would otherwise pile up its ended rows.
    for (auto& panel : mOwnedPanels) {
        // An ended panel that is still in Children has to stay owned, because that list holds
        // plain pointers. Moving a panel out leaves a null entry, which is erased after the loop.
        if (panel->HasEnded() && std::ranges::find(Children, panel.get()) == Children.end()) {
            Retire(std::move(panel));
        }
    }
    std::erase(mOwnedPanels, nullptr);
    mOwnedPanels.push_back(std::move(ui));
}

void UIScript::DropLayout() {
    if (!IsDisabled) {
        OnDisable();
    }
    EndOwnedPanels();
    Children.clear();
    mEventAutoRemoveListener.Dispose();
    mTasks.Cancel();
    // A timer left over from Disable would reach for Asset, which is null from the next step on.
    EngineTimer::Remove({this, &UIScript::WaitAnimationsToDisable});
    IsDisabled = false;

    // Asset is cleared before the layout goes, so that the layout's OnDestroy no longer takes this
    // panel for its own and abandons it.
    Node& layout = std::exchange(Asset, nullptr)->GetNode();
    layout.SetActive(false);
    layout.Destroy();
}

void UIScript::RunEndHooks() {
    // Set before the hooks, so that CloseSelf, Enable or Disable called from one of them returns
    // at once.
    mIsEnding = true;
    // A panel whose hook fails must still go away.
    Platform::RunGuarded(Asset->Name(), [this] {
        if (!IsDisabled) {
            OnDisable();
        }
        OnEnd();
        if (OnEndEvent) {
            OnEndEvent(*this);
        }
    });
    EndOwnedPanels();
}

// Their layouts are left to go with this panel's, so that they stay in sight while it closes.
void UIScript::EndOwnedPanels() {
    for (const auto& panel : std::vector(mOwnedPanels)) {
        if (panel->mIsEnding) {
            continue;
        }
        // A panel that was handed to Own but never begun, or that has lost its layout, runs no
        // hooks and is only abandoned.
        if (panel->mHasBegun && panel->Asset) {
            panel->RunEndHooks();
        }
        panel->Abandon();
    }
}

void UIScript::Release() {
    mEventAutoRemoveListener.Dispose();
    _M = nullptr;
    EndLifetime();
    mTasks.Cancel();
}

// Calls the bare hook on the direct children, not Enable or Disable, so a child's own IsDisabled
// stays as it was. The copy lets a hook add or remove children, and a child that has ended
// meanwhile is skipped.
void UIScript::CallChildren(void (UIScript::*hook)()) {
    for (UIScript* child : std::vector(Children)) {
        if (!child->mIsEnding) {
            (child->*hook)();
        }
    }
}

void UIScript::WaitAnimationsToDisable() {
    Asset->GetNode().SetActive(false);
}

} // namespace Game
