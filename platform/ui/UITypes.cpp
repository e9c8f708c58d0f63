/*
 * Enters the interface's classes in two registries with one call: atlases and fonts as asset
 * types, the rest as components. It keeps no state of its own, and a new class becomes known
 * through this call only once it stands in one of the lists.
 */
#include "platform/ui/UITypes.h"

#include "platform/assets/AssetTypes.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Atlas.h"
#include "platform/ui/elements/Fader.h"
#include "platform/ui/elements/RawImage.h"
#include "platform/ui/elements/Slider.h"
#include "platform/ui/elements/Text.h"
#include "platform/ui/elements/TextField.h"
#include "platform/ui/layout/Grid.h"
#include "platform/ui/layout/Scroll.h"
#include "platform/ui/layout/Stack.h"
#include "platform/ui/pointer/InputReceiver.h"

namespace Platform {

void RegisterUITypes() {
    AssetTypes::Register<Atlas, Font>();
    ComponentTypes::Register<Canvas, Rect, Row, Column, Grid, Clip, Scroll, Fader, InputReceiver, HitArea>();
    ComponentTypes::Register<Image, RawImage, Text, TextField, Slider>();
}

} // namespace Platform
