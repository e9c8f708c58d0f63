/*
 * Registers the widget components in a single call, from the headers gathered here.
 */
#include "engine/ui/WidgetTypes.h"

#include "engine/ui/FUIAtlasImage.h"
#include "engine/ui/FUIButton.h"
#include "engine/ui/FUIDraggable.h"
#include "engine/ui/FUIEnterable.h"
#include "engine/ui/FUIPressable.h"
#include "engine/ui/FUIRawImage.h"
#include "engine/ui/FUITextLanguageAssistant.h"
#include "engine/ui/FUIToggle.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/UIDefine.h"
#include "platform/scene/ComponentTypes.h"

namespace Quarn {

void RegisterWidgetTypes() {
    // `FUIToggleRoot` needs its own entry beside `FUIToggle`, being a separate component.
    // `PointerFeedback` has none because it is a plain member of a widget.
    Platform::ComponentTypes::Register<FUIClickable, FUIButton, FUIToggle, FUIToggleRoot, FUIAtlasImage, FUIRawImage,
                                       FUIDraggable, FUIEnterable, FUIPressable, FUITextLanguageAssistant, UIDefine,
                                       InputBlocker>();
}

} // namespace Quarn
