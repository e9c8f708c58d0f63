/*
 * Keeps the text and its style until the layout is there, and writes them to the text element when
 * the page begins.
 */
#include "screens/MsgBox/MsgBoxTextUI.h"

#include "platform/ui/elements/Text.h"

namespace Game {

MsgBoxTextUI::MsgBoxTextUI(std::string text, Handler<int32_t> onCloseHandler, std::vector<std::string> btns)
    : Text(std::move(text)) {
    OnClose = std::move(onCloseHandler);
    Btns = std::move(btns);
}

void MsgBoxTextUI::SetText(std::string text) {
    Text = std::move(text);
    // Before the page has begun the text is only stored, and `OnBegin` shows it.
    if (TextUI) {
        TextUI->SetString(Text);
    }
}

void MsgBoxTextUI::OnBegin() {
    TextUI = &Q<Platform::Text>("text");
    TextUI->SetString(Text);
    if (FontSize > 0) {
        TextUI->SetFontSize(static_cast<float>(FontSize));
    }
    if (FontColor) {
        TextUI->SetColor(*FontColor);
    }
}

} // namespace Game
