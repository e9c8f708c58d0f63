/*
 * Checks the way from launch to the login window: downloading the assets, choosing a
 * configuration, and loading the layouts and texts. Options must be set before Launch() or
 * StartGame(), which read them. The download test serves a folder that starts empty and is filled
 * later, while the layout test starts one coroutine for each layout and lets the game run until
 * they are done.
 */
#include <filesystem>

#include "client/panels/UIAssetConfig.h"
#include "engine/Lang.h"
#include "engine/assets/AssetLoaded.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "engine/diagnostics/LogViewer.h"
#include "engine/ui/UIDefine.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "protocol/messages/NetResultData.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/StaticHttpServer.h"

namespace {

using namespace Game;
using Quarn::AssetLoader;

class StartupTest : public Testing::GameFixture {};

TEST_F(StartupTest, AFailedDownloadIsShownUntilARetrySucceeds) {
    // The failures below are wanted, so their error lines must not count against the test.
    AllowError("load info failure");
    const Testing::TempDirectory remote;
    const Testing::StaticHttpServer web(remote.Path());
    Options.AssetCDN = web.Address();
    Launch();
    // The first download has failed by itself, since the folder is empty. This click makes it fail
    // again, which gives the two errors counted below.
    Click("retry");
    WaitForText("load info failure");
    Screenshot("download_error");
    EXPECT_EQ(Log.Errors().size(), 2U);

    // The assets appear under the same address while the client runs, so the next retry can
    // succeed without a restart.
    std::filesystem::create_directory_symlink(Options.ShippedDirectory + "/GameRes", remote.PathOf("GameRes"));
    Click("retry");
    WaitFor("deng lu");
    EXPECT_FALSE(IsShown("downloader"));
}

TEST_F(StartupTest, TheConfigurationIsChosenByItsIndex) {
    Options.ConfigureIndex = 3;
    // A bad index throws out of Launch() and leaves the fixture usable for the good start that
    // follows.
    EXPECT_THROW(Launch(), Quarn::IndexError);

    Options.ConfigureIndex = 1;
    StartGame();
    Settle();
    Screenshot("login_log_overlay");
    EXPECT_NE(Platform::Scene::Root().FindComponentInTree<Quarn::LogViewer>(), nullptr);
}

// Takes the path by value, because a coroutine keeps its own copy across co_await, where a
// reference would depend on the caller.
Task<> ShowLayout(std::string path) {
    const auto loaded = co_await AssetLoader::Load({}, path);
    Platform::Node& layout = loaded->Instantiate(*UIDefine::Inst->WindowLayer);
    EXPECT_NE(layout.FindComponent<UIAssetConfig>(), nullptr) << path;
    // A component checks its references only when it first runs.
    layout.SetActive(true);
    layout.Destroy(0.1F);
}

TEST_F(StartupTest, EveryLayoutLoadsAndEveryStateHasAText) {
    StartGame();
    Quarn::TaskScope tasks;
    // Counted to show that the extension matched something, as no tasks at all would be idle too.
    int count = 0;
    for (const auto& [path, meta] : *AssetLoader::Info().AssetMetas) {
        if (path.ends_with(UIAssetConfig::EXTENSION)) {
            tasks.Start(ShowLayout(path));
            ++count;
        }
    }
    Settle();
    EXPECT_GT(count, 0);
    EXPECT_TRUE(tasks.IsIdle());

    for (int code = 0; code <= static_cast<int>(ENetStateCode::AlreadyGet); ++code) {
        const std::string name = Quarn::EnumToString(static_cast<ENetStateCode>(code));
        // A code without a name is printed as its number, so a gap at 5 would give "5" and needs
        // no text. A named code does.
        EXPECT_TRUE(name == std::to_string(code) || Lang::IsContains(name)) << name;
    }
}

} // namespace
