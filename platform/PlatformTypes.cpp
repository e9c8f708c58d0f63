#include "platform/PlatformTypes.h"

#include "platform/assets/AssetTypes.h"
#include "platform/scene/Template.h"

namespace Platform {

void RegisterPlatformTypes() {
    AssetTypes::Register<Template>();
}

} // namespace Platform
