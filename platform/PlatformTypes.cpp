#include "platform/PlatformTypes.h"

#include "platform/assets/AssetTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Template.h"
#include "platform/ui/UITypes.h"

namespace Platform {

void RegisterPlatformTypes() {
    AssetTypes::Register<Template>();
    RegisterUITypes();
    RegisterRenderTypes();
}

} // namespace Platform
