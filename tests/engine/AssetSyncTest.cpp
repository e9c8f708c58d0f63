/*
 * Checks the bytes of the asset index, then the synchronisation of a whole program with a local
 * HTTP server. Three stores lie in one temporary folder: "app" is shipped, "cdn" is served and
 * "data" is writable. `Publish` fills a store and its index, and `Launch` resets the static state,
 * starts the synchronisation and steps frames until it completes. The tests then compare the
 * downloads, the files left in "data" and what the loader would read.
 */
#include <csignal>
#include <filesystem>
#include <map>
#include <optional>

#include <gtest/gtest.h>

#include "base/text/Utf8.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "engine/assets/AssetSyncer.h"
#include "platform/Files.h"
#include "platform/scene/FrameLoop.h"
#include "serialization/DataSerializer.h"
#include "serialization/encoder/MD5.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StaticHttpServer.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

using Platform::FrameLoop;
using Paths = std::vector<std::string>;

std::string AsText(std::span<const uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(AssetIndexTest, HasItsFixedLayout) {
    AssetLoaderInfo index({1, 2, 3}, 1);
    index.AssetMetas->Add("a", {.Hash = {0xAA}, .FileName = 42, .Size = 5, .Dependencies = {"b"}});
    // The four-byte lengths count themselves: the entry has 4 + 19 + 11 + 4 + 6 = 44 bytes, and
    // the whole index 64. The length of a field has two bytes and leaves out its three-byte head,
    // as in 4 + 2 + 44 = 50 for the table. Small signed numbers are doubled, so the size 5 is
    // written as 10.
    const std::vector<uint8_t> expected{64, 0,  0, 0,    2, 4,  0, 3, 0x20, 0, 1, // the length; the version
                                        4,  50, 0, 1,    0, 0,  0, 2, 'a',        // the table: one entry; its path
                                        44, 0,  0, 0,                             // the entry's length
                                        2,  16, 0, 0xAA, 0, 0,  0, 0, 0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // hash
                                        4,  8,  0, 42,   0, 0,  0, 0, 0,    0, 0,                         // file name
                                        6,  1,  0, 10,                                                    // size
                                        8,  3,  0, 2,    2, 'b'}; // dependencies
    EXPECT_EQ(DataSerializer::Serialize(index).ToArray(), expected);
    EXPECT_EQ(index.ToString(), "Version:1.2.3, Assets[1]");
}

TEST(AssetIndexTest, ATableTooLargeForOneFieldReadsBackInOrder) {
    AssetLoaderInfo index({1, 0, 0}, 0);
    // With a path, a length and an eight-byte file name for each entry, 4000 entries pass the
    // 65,535 bytes that a two-byte field length can state.
    for (int i = 0; i < 4000; ++i) {
        index.AssetMetas->Add("asset" + std::to_string(i), {.FileName = static_cast<uint64_t>(i), .Size = i});
    }
    AssetLoaderInfo read;
    DataSerializer::Deserialize(read, DataSerializer::Serialize(index).Span());
    EXPECT_TRUE(read.AssetMetas == index.AssetMetas);
    EXPECT_EQ(read.AssetMetas->Keys(), index.AssetMetas->Keys());
}

/// The assets are "a", "b" and "c", in the files "97.b", "98.b" and "99.b" of every version of a store.
class AssetSyncTest : public testing::Test {
protected:
    void SetUp() override {
        // Against the shipped files, the served ones have one unchanged asset, one changed and one
        // new.
        Publish("app", {1, 0, 0}, {{"a", "a1"}, {"b", "b1"}});
        Publish("cdn", {1, 0, 1}, {{"a", "a1"}, {"b", "b2"}, {"c", "c2"}});
        mServer.emplace(mFolder.PathOf("cdn"));
        mCDN = mServer->Address();
    }

    void TearDown() override { Quit(); }

    void Publish(const std::string& store, FVersion version, const std::map<std::string, std::string>& assets) {
        AssetLoaderInfo index(version, 0);
        for (const auto& [path, contents] : assets) {
            // The file name is the code of the path's first letter, so 'a' gives 97 and a new
            // version overwrites the old file. Hash and size come from the contents given here; a
            // test that rewrites the file afterwards makes it disagree with the index.
            const AssetLoaderInfo::Meta& meta = index.AssetMetas->Add(
                path, {MD5::Digest(Utf8::Bytes(contents)), uint64_t(path[0]), static_cast<int32_t>(contents.size())});
            mFolder.Write(store + "/GameRes/" + meta.FileNameStr(), contents);
        }
        mFolder.Write(store + "/GameRes/info.db", AsText(DataSerializer::Serialize(index)));
    }

    static void Quit() {
        AssetSyncer::Reset();
        AssetLoader::Reset();
        FrameLoop::Reset();
    }

    /// Starts the program afresh, and answers the error of its synchronisation.
    std::string Launch() {
        Quit();
        AssetLoader::Initialize(mFolder.PathOf("app"), mFolder.PathOf("data"));
        AssetLoader::SetCDN(mCDN);
        AssetSyncer::ProgressCallback = {this, &AssetSyncTest::OnProgress};
        AssetSyncer::CompleteCallback = {this, &AssetSyncTest::OnComplete};
        mDownloads.clear();
        mProgress.clear();
        mError.reset();
        AssetSyncer::Start();
        // Ends when `OnComplete` sets the error, where an empty text means success. A
        // synchronisation that never completes would hang the test here.
        while (!mError) {
            FrameLoop::Step(0.01F);
            // Kills the process once the fatal download has been announced but before it is
            // complete. An empty `mFatalDownload` matches nothing, as the recorded names have one
            // letter.
            if (!mDownloads.empty() && mDownloads.back() == mFatalDownload) {
                std::raise(SIGKILL);
            }
        }
        return *mError;
    }

    /// What the loader would read for each asset of the index in force.
    static std::string Contents() {
        // Joins the files in the order of the index, so "a1b2c2" shows at once which version of
        // each asset wins.
        std::string contents;
        for (const auto& [path, meta] : *AssetLoader::Info().AssetMetas) {
            contents += AsText(Platform::Files::Read(AssetLoaderPath(path).GetFullPath()));
        }
        return contents;
    }

    bool HasWritable(const std::string& name) const {
        return std::filesystem::exists(mFolder.PathOf("data/GameRes/" + name));
    }

    void OnProgress(float progress, const std::string& text) {
        // The paths of the assets have one letter, and that tells the report of a download from
        // other progress texts.
        if (text.size() == 1) {
            mDownloads.push_back(text);
            mProgress.push_back(progress);
        }
    }

    void OnComplete(const std::string& error) { mError = error; }

    Testing::TempDirectory mFolder;
    std::optional<Testing::StaticHttpServer> mServer;
    std::string mCDN;
    std::string mFatalDownload;
    Paths mDownloads;
    std::vector<float> mProgress;
    std::optional<std::string> mError;
};

TEST_F(AssetSyncTest, DownloadsOnlyWhatIsNewChangedOrDamaged) {
    ASSERT_EQ(Launch(), "");
    EXPECT_EQ(mDownloads, (Paths{"b", "c"}));
    EXPECT_EQ(mProgress, (std::vector{0.0F, 1.0F / 3}));
    EXPECT_EQ(Contents(), "a1b2c2");

    ASSERT_EQ(Launch(), "");
    EXPECT_EQ(mDownloads, Paths{});

    Publish("cdn", {1, 0, 2}, {{"a", "a1"}, {"b", "b2"}, {"c", "c3"}});
    ASSERT_EQ(Launch(), "");
    EXPECT_EQ(mDownloads, Paths{"c"});

    // The index is unchanged, but one file is now too short and the other is gone. The launch must
    // notice both by looking at the files themselves.
    mFolder.Write("data/GameRes/98.b", "b");
    std::filesystem::remove(mFolder.PathOf("data/GameRes/99.b"));
    ASSERT_EQ(Launch(), "");
    EXPECT_EQ(Contents(), "a1b2c3");
}

TEST_F(AssetSyncTest, ABadDownloadIsNotKeptAndTheNextRunGoesOnFromThere) {
    // The index promises two bytes, "c2". These contents are too short, of the right length but
    // with the wrong hash, and too long.
    for (const char* damaged : {"c", "cX", "c2 and more"}) {
        mFolder.Write("cdn/GameRes/99.b", damaged);
        EXPECT_TRUE(Launch().starts_with("download c failure ")) << damaged;
        EXPECT_FALSE(HasWritable("99.b") || HasWritable("info.db"));
    }
    mFolder.Write("cdn/GameRes/99.b", "c2");
    ASSERT_EQ(Launch(), "");
    // "b" arrived during the failed runs and was kept, so it is not fetched again.
    EXPECT_EQ(mDownloads, Paths{"c"});
}

TEST_F(AssetSyncTest, ADamagedIndexOrADeadServerIsAFailure) {
    const Testing::LogCapture log;
    const std::string index = mFolder.Read("cdn/GameRes/info.db");
    mFolder.Write("cdn/GameRes/info.db", index.substr(0, index.size() / 2));
    EXPECT_NE(Launch(), "");

    std::filesystem::remove(mFolder.PathOf("cdn/GameRes/info.db"));
    EXPECT_NE(Launch().find("404"), std::string::npos);

    mServer.reset();
    const std::string error = Launch();
    // The error names the address on its last line. `mCDN` already ends in a slash, so the path
    // follows it directly.
    EXPECT_TRUE(error.starts_with("load info failure ") && error.ends_with("\n" + mCDN + "GameRes/info.db")) << error;
    EXPECT_FALSE(HasWritable("info.db"));
}

TEST_F(AssetSyncTest, ADamagedWritableIndexIsReportedAndCostsNoDownload) {
    ASSERT_EQ(Launch(), "");
    const std::string index = mFolder.Read("data/GameRes/info.db");
    // Counting from zero, byte 17 follows the length (0 to 3), the version (4 to 10), the head of
    // the table (11 to 13) and the three low bytes of the count. An "X" there, 88, adds 88 ×
    // 16,777,216 = 1,476,395,008 entries. The other damaged index, cut to 20 bytes, ends right
    // after the first path.
    constexpr size_t TOP_OF_ENTRY_COUNT = 17;
    for (const std::string& damaged : {index.substr(0, 20), std::string(index).replace(TOP_OF_ENTRY_COUNT, 1, "X")}) {
        // A fresh capture for each round, so the message of the first cannot pass for that of the
        // second.
        const Testing::LogCapture log;
        mFolder.Write("data/GameRes/info.db", damaged);
        ASSERT_EQ(Launch(), "");
        EXPECT_TRUE(log.Contains("load info failure "));
        EXPECT_EQ(mDownloads, Paths{});
        EXPECT_EQ(Contents(), "a1b2c2");
    }
}

TEST_F(AssetSyncTest, AKillInMidDownloadLeavesAStoreThatStartsWithOrWithoutTheServer) {
    mFatalDownload = "c";
    // The launch runs and dies in a child process. The files it wrote remain, but members such as
    // `mFatalDownload` keep their values in this process and have to be cleared here.
    EXPECT_EXIT(Launch(), testing::KilledBySignal(SIGKILL), "");
    mFatalDownload.clear();
    ASSERT_TRUE(HasWritable("98.b"));
    mFolder.Write("data/GameRes/99.b.part", "c");

    // Without an address the shipped index stays in force. The finished download of "b" does not
    // match it, so the loader reads the shipped "b1".
    mCDN.clear();
    ASSERT_EQ(Launch(), "");
    EXPECT_EQ(Contents(), "a1b1");
    EXPECT_FALSE(HasWritable("info.db"));

    mCDN = mServer->Address();
    ASSERT_EQ(Launch(), "");
    EXPECT_EQ(Contents(), "a1b2c2");
    // The leftover part held just "c"; it is gone once the real download has finished.
    EXPECT_FALSE(HasWritable("99.b.part"));
}

TEST_F(AssetSyncTest, AnOldDownloadNeverHidesANewerShippedFile) {
    ASSERT_EQ(Launch(), "");
    // The server still offers 1.0.1, which is older than this shipped version. "data" holds the
    // "b2" of that version, and it must give way to the shipped "b9".
    Publish("app", {2, 0, 0}, {{"a", "a1"}, {"b", "b9"}, {"c", "c2"}});
    ASSERT_EQ(Launch(), "");
    EXPECT_EQ(mDownloads, Paths{});
    EXPECT_EQ(Contents(), "a1b9c2");

    // Now both stores have the same new version, and the "c2" in "data" must not be read in place
    // of "c9".
    for (const char* store : {"app", "cdn"}) {
        Publish(store, {3, 0, 0}, {{"a", "a1"}, {"b", "b9"}, {"c", "c9"}});
    }
    ASSERT_EQ(Launch(), "");
    EXPECT_EQ(Contents(), "a1b9c9");
}

} // namespace
} // namespace Quarn
