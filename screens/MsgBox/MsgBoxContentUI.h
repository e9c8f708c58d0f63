#pragma once

#include <string>

#include "client/panels/UIScript.h"
#include "platform/scene/Handler.h"

namespace Game {

class MsgBoxUI;

/// A page of the message box. The caller makes it with `std::make_shared` and opens the `MsgBox` module with it; it is
/// shown once, and ends with the box at the latest.
class MsgBoxContentUI : public UIScript {
public:
    bool IsDisableClickBackground = false;
    /// The labels of the buttons, from the left.
    std::vector<std::string> Btns;
    /// Gets the index of the clicked button after the page has closed, so it may open another box.
    Handler<int32_t> OnClose;
    /// Answers true to swallow a click and keep the page open.
    std::function<bool(int32_t index, MsgBoxContentUI& content)> OnClickBtnHook;

    MsgBoxUI& MsgBox() const;

    /// The name of the page's layout in "UI/MsgBox/content/".
    virtual std::string_view AssetName() const = 0;
    /// Loads the layout and begins the page.
    virtual Task<> LoadAsset();
    virtual void OnClickBtn(int32_t index);
    /// For a close element on the page; `OnClose` is not called.
    void CloseSelf() override;
};

} // namespace Game
