/*
 * Registers the engine's component classes with the platform, area by area, with the widgets
 * adding their own list.
 */
#include "engine/EngineTypes.h"

#include "engine/InspectableEngineDictionary.h"
#include "engine/assets/AssetLoaderSceneObject.h"
#include "engine/audio/AudioInitializer.h"
#include "engine/audio/AudioPlayable.h"
#include "engine/scenery/Decorations.h"
#include "engine/scenery/DynamicLightmap.h"
#include "engine/ui/WidgetTypes.h"
#include "platform/scene/ComponentTypes.h"

namespace Quarn {

using Platform::ComponentTypes;

// A new component class has to join one of these lists, or the one in RegisterWidgetTypes, to be
// known by name.
void RegisterEngineTypes() {
    ComponentTypes::Register<AssetLoaderSceneObject, InspectableEngineDictionary>();
    ComponentTypes::Register<AudioInitializer, AudioPlayable>();
    RegisterWidgetTypes();
    ComponentTypes::Register<DynamicLightmap, AutoRotary, Rulemovement, UVScroll>();
}

} // namespace Quarn
