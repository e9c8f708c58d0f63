/*
 * Fills the tables by which stored data finds its classes. It has to run before bundles are
 * loaded, since an entry whose type is not registered makes the load throw.
 */
#include "platform/PlatformTypes.h"

#include "platform/assets/AssetTypes.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Template.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/UITypes.h"

namespace Platform {

void RegisterPlatformTypes() {
    AssetTypes::Register<AudioClip, Template>();
    ComponentTypes::Register<AudioSource, TweenAnimation>();
    RegisterUITypes();
    RegisterRenderTypes();
}

} // namespace Platform
