/*
 * Writes source files into a temporary content folder, packs them and loads the results through
 * the asset loader. A test calls Write first, then Install, and may load after that;
 * PackAndInstantiate runs the whole chain for one layout. The loader, the language table and the
 * frame loop outlive a test, so TearDown resets them.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Lang.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "engine/assets/StoreHooks.h"
#include "platform/Files.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "serialization/DataSerializer.h"
#include "tests/support/TempDirectory.h"
#include "tools/pack/Packer.h"

namespace Testing {

/// Packs sources that a test writes, and loads from the store as the game does.
class PackFixture : public testing::Test {
protected:
    PackFixture() { Game::RegisterContentTypes(); }

    void TearDown() override {
        Platform::FrameLoop::Reset();
        Quarn::AssetLoader::Reset();
        Quarn::Lang::Reset();
    }

    void Write(const std::string& path, std::string_view text) { mFolder.Write("content/" + path, text); }

    // Returns the errors instead of asserting on them, so that a test can expect some. A second
    // folder gives a second store from the same sources.
    Game::PackResult PackInto(const std::string& folder = "app", unsigned threads = 4) {
        return Game::Pack({.ContentFolder = mFolder.PathOf("content"),
                           .StoreFolder = mFolder.PathOf(folder + "/GameRes"),
                           .Threads = threads},
                          Game::AllImporters());
    }

    void Install() {
        ASSERT_EQ(PackInto().Errors, std::vector<std::string>{});
        Quarn::AssetLoader::Initialize(mFolder.PathOf("app"), mFolder.PathOf("data"));
        Quarn::DataSerializer::Deserialize(Quarn::AssetLoader::Info(),
                                           Platform::Files::Read(mFolder.PathOf("app/GameRes/info.db")));
        Quarn::StoreHooks::InstallMissing();
    }

    // Loads advance by Update alone here, so a load that stayed pending would hang the test.
    static void FinishLoads() {
        while (!Quarn::AssetLoader::AssetLoadings().IsEmpty()) {
            Quarn::AssetLoader::Update();
        }
    }

    Platform::Node& PackAndInstantiate(std::string_view source) {
        Write("ui/Test.layout.yaml", source);
        Install();
        Quarn::AssetLoader::Load({}, "UI/Test.layout", nullptr);
        FinishLoads();
        // The loaded assets are looked up by the lower-case path, though the load asked for
        // "UI/Test.layout".
        return Quarn::AssetLoader::AssetLoadeds()["ui/test.layout"]->Instantiate(Platform::Scene::Root());
    }

    TempDirectory mFolder;
};

} // namespace Testing
