#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/GameOptions.h"
#include "client/Names.h"
#include "platform/Maths.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

namespace Platform {
class Text;
}

namespace Game {
class GameApp;
class LocalServer;
} // namespace Game

namespace Testing {

class OffscreenWindow;

/// The real game on the real asset store, against the real server, played with pointer and key events. Game time passes
/// only as the test lets it, and frames are drawn only for screenshots. A logged error fails the test, and so does a
/// missing text on the screen. Whatever waits in vain throws, telling what the screen shows.
///
/// An element is named by its node: "sure", or "shop/price" for a "price" at any depth below a "shop". A text is found
/// by any part of it.
class GameFixture : public testing::Test {
protected:
    using Node = Platform::Node;
    using Vec2 = Platform::Vec2;

    /// For the next start. It points at the server and at a fresh data directory.
    Game::GameOptions Options;
    TempDirectory Folder;
    LogCapture Log;

    GameFixture();
    ~GameFixture() override;

    // The game and the server

    /// Ends the game that is running and starts another, without running a frame.
    void Launch();
    /// `Launch`, and on until the login window has opened.
    void StartGame();
    void StopGame();
    /// On the ports and with the accounts that it had before.
    void StartServer();
    void StopServer();
    Game::LocalServer& Server() { return *mServer; }

    /// What the fixture's players log in with: a new name needs one.
    static constexpr const char* PASSWORD = "secret";

    /// Fills in the login window and clicks its button.
    void LogIn(const std::string& name, const std::string& password = PASSWORD);
    /// Starts the game and makes an account, as far as the registration panel. A click on "sure" begins the tutorial.
    void StartAsNewPlayer(const std::string& name = "Robin");
    /// Starts the game with an account that has logged in before, as far as the home window.
    void StartAtHome(const std::string& name = "Robin");

    // Time

    void Step(int frames = 1);
    /// One frame of any length, of the server and the game.
    void StepFor(float seconds);
    void Wait(float seconds);
    void WaitUntil(const std::function<bool()>& condition, const std::string& what = "a condition");
    /// `WaitUntil` in the longest frames that the game takes, for what lasts many seconds.
    void HurryUntil(const std::function<bool()>& condition, const std::string& what = "a condition");
    /// Until nothing is being loaded or waited for, and opening animations are over.
    void Settle();
    Node& WaitFor(const std::string& element);
    void WaitForText(const std::string& text);

    // The screen

    /// Those on the screen, in the order of drawing.
    static std::vector<Node*> FindAll(const std::string& element);
    static bool IsShown(const std::string& element) { return !FindAll(element).empty(); }
    static bool ShowsText(const std::string& text);
    /// The texts shown at and below the element, joined by "|".
    std::string TextOf(const std::string& element);
    /// The same, as the characters that are drawn: without the tags that a text reads.
    std::string DrawnTextOf(const std::string& element);
    static Vec2 CenterOf(Node& node);
    /// Saves build/screens/<name>.png of the next frame. `Settle` first, unless it is the motion that you want.
    void Screenshot(const std::string& name);

    /// Before the game starts, and before any screenshot.
    void UseScreenSize(glm::ivec2 size);

    // The player. A click settles before and after, and waits until its target is shown and nothing covers it.

    void Click(const std::string& element);
    void Click(Node& node);
    void ClickText(const std::string& text);
    void ClickAt(Vec2 point);
    void Drag(Vec2 from, Vec2 to);
    /// Replaces the text of a field.
    void TypeInto(const std::string& element, const std::string& text);

    /// Errors that contain the text do not fail this test.
    void AllowError(std::string text) { mAllowedErrors.push_back(std::move(text)); }

private:
    std::string JoinTexts(const std::string& element, const std::function<std::string(const Platform::Text&)>& read);
    void ClickFirstReachable(const std::function<std::vector<Node*>()>& findTargets, const std::string& what);
    std::vector<std::string> UnexpectedErrors() const;
    void CheckTexts();
    void Capture();
    std::string DescribeScreen() const;

    std::unique_ptr<OffscreenWindow> mWindow;
    std::unique_ptr<Game::LocalServer> mServer;
    std::unique_ptr<Game::GameApp> mGame;
    int32_t mBattlePort = 0;
    std::chrono::microseconds mServerTime{};
    std::string mScreenshotName;
    std::vector<std::string> mAllowedErrors;
    std::vector<std::string> mMissingTexts;
};

} // namespace Testing
