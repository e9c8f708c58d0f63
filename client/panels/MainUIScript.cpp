/*
 * Keeps one focused window on the window layer and a history of hidden ones. An enabled window
 * takes the focus, and the one before it is hidden into the history or closed. When the focused
 * window ends, the latest in the history is enabled again.
 */
#include "client/panels/MainUIScript.h"

#include "client/modules/Module.h"
#include "engine/ui/UIDefine.h"
#include "platform/scene/Node.h"
#include "platform/sdk/Analytics.h"

namespace Game {

void MainUIScript::ClearAllUI() {
    // The history is emptied first, so that closing the focused window finds none to bring back.
    for (const Weak<MainUIScript>& window : std::exchange(WindowHistories, {})) {
        if (window) {
            window->CloseSelf();
        }
    }
    if (WindowFocused) {
        WindowFocused->CloseSelf();
    }
}

Node& MainUIScript::Layer() const {
    return *UIDefine::Inst->WindowLayer;
}

void MainUIScript::BeginOn(const UIAssetConfig& layout) {
    mOriginalLayout = &layout;
    Asset = &layout.Instantiate(Layer());
    Begin();
}

void MainUIScript::OnBeginAgain() {
    // The window is about to take the focus and must not wait in the history as well.
    std::erase(WindowHistories, this);
    DropLayout();
    BeginOn(*mOriginalLayout);
}

void MainUIScript::OnEnd() {
    std::erase(WindowHistories, this);
    if (WindowFocused != this) {
        return;
    }
    Asset->GetNode().MoveToLast();
    WindowFocused = nullptr;
    // Windows that are gone leave null entries, which must not be taken for the previous window.
    // With A and B in the history, B returns and A stays.
    std::erase(WindowHistories, nullptr);
    if (!WindowHistories.empty()) {
        MainUIScript& previous = *WindowHistories.back();
        WindowHistories.pop_back();
        previous.Enable(true);
    }
}

void MainUIScript::OnEnable() {
    if (!IsOnWindowLayer()) {
        return;
    }
    if (WindowFocused != this) {
        TakeFocus();
    }
    Platform::Analytics::BeginPage(Platform::SimpleTypeName(typeid(*this)));
}

void MainUIScript::OnDisable() {
    if (IsOnWindowLayer()) {
        Platform::Analytics::EndPage(Platform::SimpleTypeName(typeid(*this)));
    }
}

bool MainUIScript::IsOnWindowLayer() const {
    return UIDefine::Inst->WindowLayer == &Layer();
}

void MainUIScript::TakeFocus() {
    // The focus moves first, so if `previous` closes below, its OnEnd sees that it has lost the
    // focus and brings nothing back from the history.
    const Weak<MainUIScript> previous = std::exchange(WindowFocused, this);
    if (!previous || previous->IsEnding()) {
        return;
    }
    // Its closing animation is to be seen over this window.
    previous->Asset->GetNode().MoveToLast();
    if (previous->IsRecordToHistory()) {
        previous->Disable(true);
        WindowHistories.push_back(previous);
    } else {
        previous->CloseSelf();
    }
}

} // namespace Game
