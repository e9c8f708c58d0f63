#pragma once

#include <optional>

#include "platform/Color.h"
#include "screens/MsgBox/MsgBoxContentUI.h"

namespace Game {

/// The page that shows a text.
class MsgBoxTextUI : public MsgBoxContentUI {
public:
    std::string Text;
    /// 0 keeps the layout's.
    int32_t FontSize = 0;
    std::optional<Platform::Color> FontColor;
    /// Absent until the page has begun.
    Weak<Platform::Text> TextUI;

    explicit MsgBoxTextUI(std::string text = {}, Handler<int32_t> onCloseHandler = {},
                          std::vector<std::string> btns = {});

    std::string_view AssetName() const override { return "Text"; }
    /// Changes the text, whether or not the page is shown yet.
    void SetText(std::string text);

protected:
    void OnBegin() override;
};

} // namespace Game
