/*
 * Works the log overlay through simulated clicks and drags at fixed pixel positions on a 1920 by
 * 1080 window. Log lines are written through the platform's log, and the tests then look at the
 * viewer's entries, the saved file, the time scale and whether the pointer is over the interface.
 * The list starts closed, and its toolbar answers only after a click on the FPS button has opened
 * it.
 */
#include "engine/diagnostics/LogViewer.h"

#include <filesystem>

#include "platform/scene/Time.h"
#include "platform/system/Application.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TempDirectory.h"

namespace Quarn {
namespace {

using Platform::ELogKind;
using Platform::Time;
using Platform::Vec2;
using Testing::Player;
using EngineLog = Platform::Log;

/// At 1920 by 1080 a unit of the overlay is two pixels.
class LogViewerTest : public Testing::CanvasFixture {
protected:
    static constexpr Vec2 FPS_BUTTON{1010, 1060};
    static constexpr Vec2 WARN{380, 1060};
    static constexpr Vec2 CLEAR{630, 1060};
    static constexpr Vec2 SAVE{770, 1060};
    static constexpr Vec2 PAUSE{910, 1060};

    LogViewerTest() {
        EngineLog::SetConsoleEnabled(false);
        Platform::Application::SetDataDirectory(Data.Path());
        Platform::FrameLoop::SetDrawing(false);
        Player::Step();
    }

    ~LogViewerTest() override {
        EngineLog::Reset();
        Platform::Application::Reset();
    }

    // The order of these members matters: the window has its size before the viewer is added, and
    // all three exist before the constructor's body takes the first step.
    Testing::TempDirectory Data;
    Testing::OffscreenWindow Window{{1920, 1080}};
    LogViewer& Viewer = Top.AddComponent<LogViewer>();
};

TEST_F(LogViewerTest, DropsTheOlderHalfWhenFullAndCapturesOnlyWhileEnabled) {
    for (int line = 0; line <= 4096; ++line) {
        EngineLog::Write(ELogKind::Error, std::to_string(line), "stack");
    }
    Player::Step();
    Viewer.SetEnabled(false);
    EngineLog::Write(ELogKind::Info, "unheard");
    Player::Step();
    ASSERT_EQ(Viewer.LogEntries.size(), 2049U);
    EXPECT_EQ(Viewer.LogEntries.front().Text, "2048\nstack");
    EXPECT_EQ(Viewer.LogEntries.front().Level, FDebug::ELevel::Error);
}

TEST_F(LogViewerTest, ClearSparesHiddenLevelsWhichSaveStillWrites) {
    EngineLog::Write(ELogKind::Info, "plain");
    EngineLog::Write(ELogKind::Warning, "careful");
    EngineLog::Write(ELogKind::Error, "broken 连接失败", "at somewhere");
    Player::Click(CLEAR);
    EXPECT_EQ(Viewer.LogEntries.size(), 3U) << "the list is closed";
    Player::Click(FPS_BUTTON);
    // This hides the warnings, so the next Clear removes only the info and the error.
    Player::Click(WARN);
    // Drawing is on just for the frame that is captured.
    Platform::FrameLoop::SetDrawing(true);
    Player::Step();
    Window.Capture("log_viewer");
    Platform::FrameLoop::SetDrawing(false);

    Player::Click(CLEAR);
    Player::Click(SAVE);
    const std::filesystem::path file = *std::filesystem::directory_iterator(Data.Path());
    EXPECT_EQ(file.extension(), ".log");
    EXPECT_EQ(Data.Read(file.filename().string()), "careful\n\n");
    EXPECT_TRUE(Log.Contains("save log to: " + file.string()));
}

TEST_F(LogViewerTest, PausesTheGameAndKeepsThePointerFromIt) {
    Player::Click(Vec2(500, 500));
    EXPECT_FALSE(Platform::Canvas::IsPointerOverUI());
    Player::Click(FPS_BUTTON);
    Player::Click(PAUSE);
    EXPECT_EQ(Time::Scale(), 0);
    Player::Click(PAUSE);
    EXPECT_EQ(Time::Scale(), 1);
    Player::Click(Vec2(500, 500));
    EXPECT_TRUE(Platform::Canvas::IsPointerOverUI());
}

TEST_F(LogViewerTest, TheButtonMovesAgainstADragWhichIsNoClick) {
    // Dragging 200 to the right moves the button 200 to the left, from x = 1010 to 810.
    Player::Drag(FPS_BUTTON, FPS_BUTTON + Vec2(200, -100));
    Player::MoveTo(FPS_BUTTON);
    EXPECT_FALSE(Platform::Canvas::IsPointerOverUI());

    // Dragging 100 to the left moves the button right, from 810 to 910, where it covers PAUSE.
    Player::Drag(FPS_BUTTON - Vec2(200, 0), FPS_BUTTON - Vec2(300, 0));
    // The click lands on the FPS button and opens the list, which shows that neither drag had
    // counted as a click.
    Player::Click(PAUSE);
    Player::MoveTo(Vec2(500, 500));
    EXPECT_TRUE(Platform::Canvas::IsPointerOverUI()) << "the list has opened";
    Player::Click(PAUSE);
    EXPECT_EQ(Time::Scale(), 1) << "the button lies over this one";
}

TEST_F(LogViewerTest, CountsTheFramesOfEachWholeSecond) {
    Viewer.FPS = FpsStatistic::Create(1);
    for (int frame = 0; frame < 8; ++frame) {
        Platform::FrameLoop::Step(0.125F);
    }
    // Eight frames of 0.125 fill the second exactly, but the count is published only by the frame
    // after it, which is not part of it.
    EXPECT_EQ(Viewer.FPS.Value, 0);
    Platform::FrameLoop::Step(0.125F);
    EXPECT_EQ(Viewer.FPS.ToString(), "8");
}

} // namespace
} // namespace Quarn
