/*
 * Passes calls from a layout's controls and animations to the panel that UIScript::Begin has
 * bound; enabling and disabling through it asks for the start animation, and Close leaves the
 * ending to CloseSelf.
 */
#include "client/panels/UIScriptEngineEventHelper.h"

#include "client/panels/UIScript.h"

namespace Game {

void UIScriptEngineEventHelper::Bind(UIScript& ui) {
    UI = &ui;
}

void UIScriptEngineEventHelper::Close() {
    if (UI) {
        UI->CloseSelf();
    }
}

void UIScriptEngineEventHelper::Enable() {
    if (UI) {
        UI->Enable(true);
    }
}

void UIScriptEngineEventHelper::Disable() {
    if (UI) {
        UI->Disable(true);
    }
}

void UIScriptEngineEventHelper::EnableOrDisable() {
    if (UI) {
        UI->SwitchEnableOrDisable(true);
    }
}

} // namespace Game
