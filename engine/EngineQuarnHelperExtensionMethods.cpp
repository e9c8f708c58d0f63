/*
 * Changes only a graphic's opacity, by setting its present color again with another alpha.
 */
#include "engine/EngineQuarnHelperExtensionMethods.h"

#include "platform/ui/elements/Graphic.h"

namespace Quarn {

void SetColorAlpha(Platform::Graphic& graphic, float alpha) {
    graphic.SetColor(graphic.Color().WithAlpha(alpha));
}

} // namespace Quarn
