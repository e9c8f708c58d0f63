#include "engine/EngineTypes.h"

#include "engine/InspectableEngineDictionary.h"
#include "engine/assets/AssetLoaderSceneObject.h"
#include "platform/scene/ComponentTypes.h"

namespace Quarn {

using Platform::ComponentTypes;

void RegisterEngineTypes() {
    ComponentTypes::Register<AssetLoaderSceneObject, InspectableEngineDictionary>();
}

} // namespace Quarn
