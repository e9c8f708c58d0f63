/*
 * Opens and closes a foldable list, and checks for field presses on a timer that OnEnable adds and
 * OnDisable removes.
 */
#include "screens/battle/BattleFoldOutUI.h"

#include "engine/EngineTimer.h"
#include "engine/ui/FUIButton.h"
#include "screens/battle/FieldPress.h"

namespace Game {

void BattleFoldOutUI::Update() {
    DisableOnFieldPress(*this);
}

void BattleFoldOutUI::BindOpenButton(std::string_view name) {
    Q<FUIButton>(name).AddClickHandleVoid({this, &BattleFoldOutUI::OnClickOpen});
}

void BattleFoldOutUI::OnEnable() {
    EngineTimer::Add({this, &BattleFoldOutUI::Update}, 0, EngineTimer::FOREVER);
}

void BattleFoldOutUI::OnDisable() {
    EngineTimer::Remove({this, &BattleFoldOutUI::Update});
}

void BattleFoldOutUI::OnClickOpen() {
    SwitchEnableOrDisable(true);
    // Only opening touches the rival; closing the list with the same button leaves the other as it
    // is.
    if (!IsDisabled) {
        Rival().Disable(true);
    }
}

} // namespace Game
