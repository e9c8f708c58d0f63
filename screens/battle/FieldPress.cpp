/*
 * Leaves the panel open unless the pointer was pressed away from interface objects; then the click
 * sounds and the panel is disabled.
 */
#include "screens/battle/FieldPress.h"

#include "client/panels/UIScript.h"
#include "engine/EngineQuarnUtility.h"
#include "engine/ui/FUIClickable.h"
#include "platform/input/Input.h"

namespace Game {

bool DisableOnFieldPress(UIScript& panel) {
    if (!Platform::Input::WasPointerPressed() || Quarn::EngineQuarnUtility::IsPointerOverUIObject()) {
        return false;
    }
    FUIClickable::PlaySound();
    panel.Disable(true);
    return true;
}

} // namespace Game
