/*
 * Feeds the slideshow of the login window from a local web server and watches which pictures it
 * downloads. Show restarts it with fixed addresses or with the address of a list, and
 * WaitForNextWidth waits for another picture and names it by its width. Failures are counted as
 * warnings in the captured log.
 */
#include "client/services/NetBackgroundImages.h"
#include "engine/ui/UIDefine.h"
#include "platform/scene/Node.h"
#include "platform/ui/elements/RawImage.h"
#include "tests/e2e/GameFixture.h"
#include "tests/support/StaticHttpServer.h"

namespace {

using namespace Game;

/// The login window's slideshow, and a web server with pictures that are told apart by their widths.
class SlideshowTest : public Testing::GameFixture {
protected:
    // Declared before the server, which is built from its path and serves its files.
    Testing::TempDirectory Remote;
    Testing::StaticHttpServer Web{Remote.Path()};

    SlideshowTest() {
        StartGame();
        for (const int width : {8, 16}) {
            Platform::Bitmap(width, 4).SavePng(Remote.PathOf(std::to_string(width) + ".png"));
        }
    }

    static void Show(std::vector<std::string> addresses, std::string listAddress = {}) {
        auto& slideshow = *UIDefine::Inst->WindowLayer->FindComponentInTree<NetBackgroundImages>();
        // Switched off while its fields change and on again afterwards, so that it starts over
        // with the new addresses.
        slideshow.SetEnabled(false);
        slideshow.RawImageUrls = std::move(addresses);
        slideshow.ListUrl = std::move(listAddress);
        slideshow.SetEnabled(true);
    }

    int WaitForNextWidth() {
        // Compares the picture itself and not its width, so a second download of the same address
        // still counts as the next one.
        const auto shown = NetBackgroundImages::LastDownloadedImage;
        WaitUntil([&] { return NetBackgroundImages::LastDownloadedImage != shown; }, "the next picture");
        return NetBackgroundImages::LastDownloadedImage->Width();
    }

    size_t Warnings() const { return Log.Lines(Testing::LogCapture::ELevel::Warn).size(); }
};

TEST_F(SlideshowTest, AListOfTwoAlternatesAndAListOfEqualAddressesRepeats) {
    // The list has Windows line ends and empty lines at its start and middle. None of these may be
    // tried as an address, which would log a failed download.
    Remote.Write("list", "\r\n" + Web.Address() + "8.png\r\n\r\n" + Web.Address() + "16.png\r\n");
    Show({}, Web.Address() + "list");
    const int first = WaitForNextWidth();
    // Which picture comes first is left open; the test asks just that they take turns.
    EXPECT_NE(WaitForNextWidth(), first);
    EXPECT_EQ(WaitForNextWidth(), first);
    EXPECT_FALSE(Log.Contains("download background"));

    Show({Web.Address() + "8.png", Web.Address() + "8.png"});
    EXPECT_EQ(WaitForNextWidth(), 8);
    EXPECT_EQ(WaitForNextWidth(), 8);
}

TEST_F(SlideshowTest, FilesOfThisMachineAreRefusedAndAFailingListPauses) {
    // Warnings from the start of the game must not count towards the two expected below.
    Log.Clear();
    Show({"file://" + Remote.PathOf("8.png"), "file://" + Remote.PathOf("16.png")});
    WaitUntil([&] { return Warnings() >= 2; }, "two failures");
    // Both addresses have failed once. Five more seconds without a third warning show that the
    // slideshow pauses instead of trying again in every frame.
    Wait(5);
    EXPECT_EQ(Warnings(), 2U);
    EXPECT_EQ(NetBackgroundImages::LastDownloadedImage, nullptr);
}

} // namespace
