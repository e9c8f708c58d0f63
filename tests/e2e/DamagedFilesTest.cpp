/*
 * Damages single files of an asset store and checks that the game names the file, either in the
 * error that stops its launch or in a notice on the screen. The parameterised test spoils or
 * removes one file per row, launches, and for a downloaded file goes on to two more starts. The
 * last test takes two battle maps away and checks that no battle scene is left and no gold is
 * spent. Files are damaged while no game is running, and Options has to be set before the launch
 * that is to use it.
 */
#include <filesystem>

#include "app/GameApp.h"
#include "client/battle/BattleManager.h"
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/Lang.h"
#include "engine/assets/StoreFiles.h"
#include "platform/Files.h"
#include "serialization/DataSerializer.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/StaticHttpServer.h"

namespace {

namespace fs = std::filesystem;
using Platform::Files;
using Quarn::AssetLoaderInfo;

constexpr const char* INDEX = "info.db";
constexpr const char* LOGIN_LAYOUT = "ui/login/loginui.layout";

enum class EOutcome { ShowsNotice, RefusesToStart };
// Spoiled leaves a file in place with wrong contents, Missing deletes it; the two lead to
// different messages.
enum class EHarm { Spoiled, Missing };

struct Damage {
    // Ends both the test's name and the screenshot's, so it has to be unique and, as GoogleTest
    // demands, made of letters and digits.
    const char* Name;
    /// "shipped" or "player".
    std::string Folder;
    /// An asset's path, or the index.
    std::string File;
    EOutcome Outcome;
    EHarm Harm = EHarm::Spoiled;
};

/// The shipped store is a folder of links to the real one, so that a test can damage it. A newer version, which differs
/// in that the login layout has to be downloaded, lies on a web server.
class DamagedStoreTest : public Testing::GameFixture {
protected:
    DamagedStoreTest() {
        // Taken before ShippedDirectory is pointed at the test's own folder, since the links have
        // to lead to the store that it named first.
        const std::string store = Options.ShippedDirectory + "/GameRes/";
        mIndex = Quarn::StoreFiles::ParseIndex(Files::Read(store + INDEX), INDEX);
        Options.ShippedDirectory = Folder.PathOf("shipped");
        fs::create_directories(Folder.PathOf("shipped/GameRes"));
        for (const fs::path& file : fs::directory_iterator(store)) {
            // A relative target would be resolved from the link's own folder, so the shipped
            // directory has to be an absolute path.
            fs::create_symlink(file, Folder.PathOf("shipped/GameRes") / file.filename());
        }
    }

    void DownloadNewerVersion() {
        // Read before the index changes, because FileOf gives the file's old name only until then.
        const std::string layout = Folder.Read("shipped/GameRes/" + FileOf(LOGIN_LAYOUT));
        // From here on FileOf gives the new name, under which the layout is published below and
        // which Spoil later looks for in the player's folder.
        ++(*mIndex.AssetMetas)[LOGIN_LAYOUT].FileName;
        mIndex.Version = {99, 0, 0};
        Folder.Write("remote/GameRes/" + FileOf(LOGIN_LAYOUT), layout);
        Files::Replace(Folder.PathOf("remote/GameRes/") + INDEX, Quarn::DataSerializer::Serialize(mIndex).Span());
        // The server lives in mWeb until the test ends, so the address stays good for later
        // starts.
        Options.AssetCDN = mWeb.emplace(Folder.PathOf("remote")).Address();
        // StartGame returns only when the login window has its asset, so the new layout has
        // arrived by the time the game is stopped.
        StartGame();
        StopGame();
    }

    /// An asset keeps its length, which leaves only its hash to tell.
    std::string Spoil(const std::string& folder, const std::string& what) {
        const std::string file = Folder.PathOf(folder + "/GameRes/" + FileOf(what));
        std::vector<uint8_t> bytes = Files::Read(file);
        if (what == INDEX) {
            bytes.resize(bytes.size() / 2);
        } else {
            // Flips the lowest bit of the middle byte, so 0x41 becomes 0x40. The file must not be
            // empty, or there would be no such byte.
            bytes[bytes.size() / 2] ^= 1;
        }
        // A shipped file is a link: the new bytes have to take the link's place, not go through it
        // into the real store.
        Files::Replace(file, bytes);
        return file;
    }

    std::string Remove(const std::string& folder, const std::string& what) {
        const std::string file = Folder.PathOf(folder + "/GameRes/" + FileOf(what));
        // Removes the link itself and leaves the file that it points to alone.
        fs::remove(file);
        return file;
    }

    /// What the game says when it refuses to start, on standard error and to the player.
    std::pair<std::string, std::string> StartupFailure() {
        try {
            Launch();
        } catch (const std::exception& error) {
            return {error.what(), Game::DescribeStartupFailure(error)};
        }
        // Matches none of the expected messages, so a game that starts after all fails the test
        // with a readable cause.
        return {"(no error)", ""};
    }

private:
    std::string FileOf(const std::string& what) const {
        // The index is no entry of itself and keeps its plain name. Anything else has to be listed
        // in it, as the entry is used unchecked.
        return what == INDEX ? what : mIndex.Find(what)->FileNameStr();
    }

    AssetLoaderInfo mIndex;
    std::optional<Testing::StaticHttpServer> mWeb;
};

class DamagedFilesTest : public DamagedStoreTest, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedFilesTest, TheFileIsNamedAndADownloadIsMended) {
    const Damage& damage = GetParam();
    const bool isDownload = damage.Folder == "player";
    if (isDownload) {
        // Has to come before the damage: until then the player's folder holds no layout to spoil.
        DownloadNewerVersion();
    }
    const bool isMissing = damage.Harm == EHarm::Missing;
    const std::string file = isMissing ? Remove(damage.Folder, damage.File) : Spoil(damage.Folder, damage.File);

    if (damage.Outcome == EOutcome::RefusesToStart) {
        const auto [cause, told] = StartupFailure();
        EXPECT_NE(cause.find(file + (isMissing ? ": No such file" : " is damaged")), std::string::npos) << cause;
        // The player is told the asset's path, such as configs/battle.cfg, while the error above
        // carries the path of the file on disk.
        EXPECT_NE(told.find(damage.File), std::string::npos) << told;
        EXPECT_NE(told.find("\"./run build\""), std::string::npos) << told;
    } else {
        // Otherwise the logged error would fail the test at its end, and would also make a wait
        // give up after 300 frames.
        AllowError("not found asset");
        // Not StartGame, which waits for a loaded login window: with a spoiled login layout that
        // may not come.
        Launch();
        WaitForText(file + (isMissing ? ": No such file or directory" : " is damaged"));
        Screenshot(std::string("damaged_") + damage.Name);
    }
    if (isDownload) {
        // Without the server that could mend it, and then with it.
        const std::string address = std::exchange(Options.AssetCDN, {});
        // Each start is a check in itself, since StartGame throws if the login window does not
        // open.
        StartGame();
        Options.AssetCDN = address;
        StartGame();
        EXPECT_TRUE(fs::exists(file));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedFilesTest,
    testing::Values(Damage{"ShippedIndex", "shipped", INDEX, EOutcome::RefusesToStart},
                    Damage{"FirstScene", "shipped", "scenes/first.template", EOutcome::RefusesToStart},
                    Damage{"FirstSceneFont", "shipped", "fonts/chinese.font", EOutcome::RefusesToStart, EHarm::Missing},
                    Damage{"Tables", "shipped", "configs/battle.cfg", EOutcome::ShowsNotice},
                    Damage{"Music", "shipped", "audio/lobby@music", EOutcome::ShowsNotice, EHarm::Missing},
                    Damage{"ShippedLayout", "shipped", LOGIN_LAYOUT, EOutcome::ShowsNotice},
                    Damage{"DownloadedLayout", "player", LOGIN_LAYOUT, EOutcome::ShowsNotice}),
    [](const auto& row) { return row.param.Name; });

// The first battle begins without a request, and the others check their files before they ask for one.
TEST_F(DamagedStoreTest, ABattleWithoutItsMapLeavesThePlayerWhereTheyWereWithNothingSpent) {
    const std::string meadow = Remove("shipped", "maps/meadow.map");
    const std::string ruins = Remove("shipped", "maps/ruins.map");
    AllowError("not found asset");
    // Checks one refused battle: the notice names the file and the asset, no scene exists, and the
    // general failure display stays away.
    const auto expectToldOf = [&](const std::string& file, const std::string& asset) {
        WaitForText(file + ": No such file or directory");
        const std::string told = TextOf("pages");
        EXPECT_NE(told.find(asset), std::string::npos) << told;
        EXPECT_NE(told.find("\"./run build\""), std::string::npos) << told;
        EXPECT_FALSE(Game::BattleManager::Scene());
        EXPECT_FALSE(IsShown("asset failure"));
    };

    StartAsNewPlayer();
    Click("sure");
    expectToldOf(meadow, "maps/meadow.map");
    EXPECT_TRUE(Game::AllModuleDefines::Home().IsOpen());
    Screenshot("damaged_map_first_battle");

    // Closes the notice, which would otherwise cover the next targets.
    Click("MsgBoxUI/background");
    Click("battle level");
    // Read before the expedition and the duel are tried and compared after both, so a price taken
    // for either would show.
    const int32_t gold = Game::LoginService::PlayerData()->Gold;
    Click("difficulty root/3");
    Click("start");
    // The earlier notice about the same map has been closed, so this text has to come from a new
    // one.
    expectToldOf(meadow, "maps/meadow.map");
    Screenshot("damaged_map_expedition");
    Click("MsgBoxUI/background");

    Click("types/duel");
    Click("match");
    expectToldOf(ruins, "maps/ruins.map");
    // This text would mean that an opponent was being sought in spite of the missing map.
    EXPECT_FALSE(ShowsText(Game::Lang::Get("MatchWating")));
    Click("MsgBoxUI/background");
    EXPECT_EQ(Game::LoginService::PlayerData()->Gold, gold);
    EXPECT_TRUE(Game::AllModuleDefines::BattleLevel().IsOpen());
}

} // namespace
