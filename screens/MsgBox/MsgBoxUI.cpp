/*
 * Keeps one page shown and the earlier ones stacked. `SetParam` swaps the new page in before
 * `OnBegin` or `OnBeginAgain` displays it through `RefreshContent`, which loads a layout on first
 * showing. Closing a page brings back the newest stacked one, and closing the last page closes the
 * window.
 */
#include "screens/MsgBox/MsgBoxUI.h"

#include "engine/ui/UIDefine.h"
#include "screens/MsgBox/MsgBoxTextUI.h"
#include "screens/Screens.h"

namespace Game {
namespace {

// `any_cast` matches the exact type and converts nothing, so a page has to arrive as a pointer to
// `UIScript`; the dynamic cast then turns away scripts that are no pages.
std::shared_ptr<MsgBoxContentUI> ToContent(const std::any& param) {
    if (const auto* const text = std::any_cast<std::string>(&param)) {
        return std::make_shared<MsgBoxTextUI>(*text);
    }
    if (const auto* const panel = std::any_cast<std::shared_ptr<UIScript>>(&param)) {
        if (auto content = std::dynamic_pointer_cast<MsgBoxContentUI>(*panel)) {
            return content;
        }
    }
    throw Quarn::TypeError("not found " + (param.has_value() ? Platform::SimpleTypeName(param.type()) : ""));
}

} // namespace

Node& MsgBoxUI::Layer() const {
    return *UIDefine::Inst->PopupLayer;
}

void MsgBoxUI::SetParam(std::any param) {
    std::shared_ptr<MsgBoxContentUI> content = ToContent(param);
    if (Content) {
        // A page that is still loading has no layout to hide yet; `LoadAsset` hides it when it is
        // done.
        if (Content->Asset) {
            Content->Disable(true);
        }
        Histories.push_back(Content);
    }
    content->_M = _M;
    content->Parent = this;
    content->Root = this;
    Own(content);
    Content = std::move(content);
}

void MsgBoxUI::RefreshContent() {
    RefreshButtons();
    if (Content->Asset) {
        // A loaded page is only shown again. One whose load is still running is left alone, so its
        // layout is not loaded twice.
        Content->Enable(true);
    } else if (Content->Tasks().IsIdle()) {
        Content->Tasks().Start(Content->LoadAsset());
    }
}

void MsgBoxUI::RefreshButtons() {
    if (!Asset) {
        return;
    }
    Q<Node>("close hint").SetActive(Content->Btns.empty() && !Content->IsDisableClickBackground);
    const Node& row = Q<Node>("buttons");
    for (int index = 0; index < row.ChildCount(); ++index) {
        // With two labels, children 0 and 1 show them and the rest are hidden. Labels beyond the
        // row's children are not shown.
        const bool isUsed = index < std::ssize(Content->Btns);
        row.Child(index).SetActive(isUsed);
        if (isUsed) {
            auto& button = row.Child(index).GetComponent<FUIButton>();
            button.Label()->SetString(Content->Btns[index]);
            button.SetClickHandle({this, &MsgBoxUI::OnClickButton});
        }
    }
}

void MsgBoxUI::CloseCurrentContent() {
    if (IsEnding()) {
        return;
    }
    // When this is the last page, `Content` keeps pointing to it, because `OnDestroySelf` still
    // looks at its buttons.
    const float seconds = Content->End(0);
    if (Histories.empty()) {
        _M->CloseUI(seconds);
        return;
    }
    Content = std::move(Histories.back());
    Histories.pop_back();
    // Without the box's own layout there is nothing to show the page in; `OnBegin` does it later.
    if (Asset) {
        RefreshContent();
    }
}

void MsgBoxUI::CloseContent(MsgBoxContentUI& content) {
    if (Content.get() == &content) {
        CloseCurrentContent();
    } else {
        content.End(0);
        std::erase_if(Histories, [&](const auto& stacked) { return stacked.get() == &content; });
    }
}

void MsgBoxUI::OnBegin() {
    if (!Content) {
        CloseSelf();
        throw Quarn::TypeError("not found ");
    }
    Q<FUIButton>("background").AddClickHandleVoid({this, &MsgBoxUI::OnClickBackground});
    RefreshContent();
}

float MsgBoxUI::OnDestroySelf(bool isPlayAnim, float delayTime) {
    const bool hasButtons = Content && !Content->Btns.empty();
    // A page without buttons that closes with a delay of 0 goes without the animation; a delay or
    // a button keeps it.
    return MainUIScript::OnDestroySelf(isPlayAnim && (delayTime != 0 || hasButtons), delayTime);
}

void MsgBoxUI::OnClickBackground() {
    if (!Content->IsDisableClickBackground) {
        CloseCurrentContent();
    }
}

void MsgBoxUI::OnClickButton(FUIClickable& button) {
    // The position in the row is the index into `Btns`, just as `RefreshButtons` handed the labels
    // out.
    Content->OnClickBtn(button.GetNode().SiblingIndex());
}

} // namespace Game
