/*
 * Connects the syncing of the asset store to the progress bar, the label and the retry button.
 * OnStart sets the CDN, the store hooks and the callbacks before it starts the sync, which reports
 * back through OnAssetSyncProgress and OnAssetSynced. An error brings up the message and the
 * button, whose Retry starts the sync again, and success removes the node and enters the game.
 */
#include "client/startup/AssetDownloader.h"

#include "client/startup/GameInitializer.h"
#include "client/startup/GameLauncher.h"
#include "client/startup/SysCfg.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetSyncer.h"
#include "engine/assets/StoreHooks.h"
#include "engine/ui/FUIButton.h"
#include "platform/scene/Node.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/elements/Image.h"
#include "platform/ui/elements/Text.h"

namespace Game {
namespace {

using Quarn::AssetSyncer;

constexpr float FILL_SECONDS = 0.2F;
constexpr float PERCENT = 100;

} // namespace

void AssetDownloader::OnStart() {
    GetNode().SetActive(true);
    Btn->AddClickHandleVoid({this, &AssetDownloader::Retry});
    Quarn::AssetLoader::SetCDN(SysCfg::I.AssetCDN);
    Quarn::StoreHooks::InstallMissing();
    // The callbacks belong to AssetSyncer and not to this component, and one that is set already
    // is kept.
    if (!AssetSyncer::CompleteCallback) {
        AssetSyncer::CompleteCallback = {this, &AssetDownloader::OnAssetSynced};
    }
    if (!AssetSyncer::ProgressCallback) {
        AssetSyncer::ProgressCallback = {this, &AssetDownloader::OnAssetSyncProgress};
    }
    AssetSyncer::Start();
}

void AssetDownloader::OnAssetSyncProgress(float progress, const std::string&) {
    // Progress can arrive before the last fill of 0.2 seconds is over, and two tweens would then
    // pull at the same bar.
    Tweens::Kill(*ProgressUI);
    Tweens::Fill(*ProgressUI, progress, FILL_SECONDS);
    // The cast drops the fraction: 0.457 shows as 45%.
    ProgressLabelUI->SetString(std::to_string(static_cast<int>(progress * PERCENT)) + "%");
}

void AssetDownloader::OnAssetSynced(const std::string& error) {
    if (!error.empty()) {
        FDebug::Error(error);
        MessageUI->SetString(error);
        Btn->GetNode().SetActive(true);
        return;
    }
    Tweens::Complete(*ProgressUI);
    GetNode().Destroy();
    GameInitializer::InvokeEntryPoint(GameLauncher::TYPE_NAME, "Startup");
}

void AssetDownloader::Retry() {
    MessageUI->SetString("");
    Btn->GetNode().SetActive(false);
    AssetSyncer::Start();
}

} // namespace Game
