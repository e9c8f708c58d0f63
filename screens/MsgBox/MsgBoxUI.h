#pragma once

#include "client/panels/MainUIScript.h"
#include "screens/MsgBox/MsgBoxContentUI.h"

namespace Game {

/// The one message box: a page over a row of buttons, and a stack of the pages that were shown before it.
///
///     AllModuleDefines::MsgBox().OpenUI(Lang::Get("logout"));
///     AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxTextUI>(text, onClose, labels));
class MsgBoxUI : public MainUIScript, public IUIScriptParamable<> {
public:
    /// The hidden pages, oldest first.
    std::vector<std::shared_ptr<MsgBoxContentUI>> Histories;
    std::shared_ptr<MsgBoxContentUI> Content;

    Node& Layer() const override;
    void OnBeginAgain() override { RefreshContent(); }
    /// Takes a text or a page, and stacks the page that was shown. Anything else is a `TypeError`.
    void SetParam(std::any param) override;

    void RefreshContent();
    /// For after a change of the page's `Btns`.
    void RefreshButtons();
    /// Shows the page before it again, or closes the window. The page's `OnClose` is not called.
    void CloseCurrentContent();
    /// The same for any page of the box, shown or stacked.
    void CloseContent(MsgBoxContentUI& content);

protected:
    void OnBegin() override;
    float OnDestroySelf(bool isPlayAnim, float delayTime) override;

private:
    void OnClickBackground();
    void OnClickButton(FUIClickable& button);
};

} // namespace Game
