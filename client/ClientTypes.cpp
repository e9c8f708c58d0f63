#include "client/ClientTypes.h"

#include "client/battle/BattleViewTypes.h"
#include "client/panels/TweenAnimationGroup.h"
#include "client/panels/UIAssetConfig.h"
#include "client/panels/UIScriptEngineEventHelper.h"
#include "client/services/NetBackgroundImages.h"
#include "client/services/QualityStatistics.h"
#include "client/startup/AssetDownloader.h"
#include "client/startup/AssetFailureNotice.h"
#include "client/startup/Launcher.h"
#include "engine/ui/FUIButton.h"
#include "platform/scene/ComponentTypes.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/elements/RawImage.h"
#include "platform/ui/elements/Text.h"

namespace Game {

using Platform::ComponentTypes;

void RegisterClientTypes() {
    ComponentTypes::Register<Launcher, AssetDownloader, AssetFailureNotice, QualityStatistics, NetBackgroundImages>();
    ComponentTypes::Register<UIAssetConfig, UIScriptEngineEventHelper, TweenAnimationGroup>();
    RegisterBattleViewTypes();
}

} // namespace Game
