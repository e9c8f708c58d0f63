/*
 * Drives the static timer table frame by frame and counts how often its callbacks run. Counter
 * supplies the callbacks and can run an extra action from inside one; Step advances the frame loop
 * first and updates the timers after it. Table and clock outlive a test, so TearDown resets both.
 */
#include "engine/EngineTimer.h"

#include <algorithm>
#include <thread>

#include <gtest/gtest.h>

#include "platform/scene/FrameLoop.h"
#include "platform/scene/Time.h"
#include "tests/support/ErrorText.h"

namespace Quarn {
namespace {

struct Counter : Tracked {
    int Runs = 0;
    std::function<void()> Then;

    void Run() {
        ++Runs;
        if (Then) {
            Then();
        }
    }

    EngineTimer::Handler Callback() { return {this, &Counter::Run}; }
};

class EngineTimerTest : public testing::Test {
protected:
    void TearDown() override {
        EngineTimer::ClearAll();
        Platform::FrameLoop::Reset();
    }

    static void Step(int frames, float seconds = 0.25F) {
        for (int i = 0; i < frames; ++i) {
            Platform::FrameLoop::Step(seconds);
            EngineTimer::Update();
        }
    }

    Counter mFirst;
    Counter mSecond;
};

TEST_F(EngineTimerTest, RunsAsOftenAsItsDelayAndCountSay) {
    struct Case {
        float Delay;
        int32_t Count;
        int RunsInFiveSeconds;
        bool IsLeft;
    };
    // Twenty steps of 0.25 seconds make 5 seconds. A delay of 0 runs every frame, a delay of 1
    // five times, and a count of 0 or -1 does not run out.
    for (const Case& test : {Case{0, 1, 1, false}, {0, 0, 20, true}, {1, 3, 3, false}, {1, -1, 5, true}}) {
        Counter counter;
        EngineTimer::Add(counter.Callback(), test.Delay, test.Count);
        Step(20);
        EXPECT_EQ(counter.Runs, test.RunsInFiveSeconds);
        EXPECT_EQ(EngineTimer::Remove(counter.Callback()), test.IsLeft);
    }
}

TEST_F(EngineTimerTest, OnlyRealTimeRunsInAPauseAndCatchesUpOneRunAFrame) {
    Platform::Time::SetScale(0);
    EngineTimer::Add(mFirst.Callback(), 1, EngineTimer::FOREVER, false);
    EngineTimer::Add(mSecond.Callback(), 1, EngineTimer::FOREVER, true);
    Step(1, 5);
    EXPECT_EQ(mSecond.Runs, 1);
    // The 5 real seconds owe five runs, and one is done. Four of these frames pay the rest
    // although no time passes; the other six add nothing.
    Step(10, 0);
    EXPECT_EQ(mSecond.Runs, 5);
    EXPECT_EQ(mFirst.Runs, 0);
}

TEST_F(EngineTimerTest, AddingAgainRestartsAndAnEndedObjectLosesItsTimer) {
    EngineTimer::Add(mFirst.Callback(), 0.5F, 1);
    Step(1);
    EngineTimer::Add(mFirst.Callback(), 1, 2);
    // OverTime is the moment the timer is due: 0.25 when it was added again, plus the new delay of
    // 1.
    EXPECT_EQ(EngineTimer::GetData(mFirst.Callback()).OverTime, 1.25F);
    EXPECT_THROW(EngineTimer::GetData(mSecond.Callback()), KeyNotFoundError);

    auto gone = std::make_unique<Counter>();
    EngineTimer::Add(gone->Callback(), 0, EngineTimer::FOREVER);
    gone.reset();
    // The clock reaches 1.0, past the replaced due time of 0.5 but short of 1.25.
    Step(3);
    EXPECT_EQ(mFirst.Runs, 0);
}

TEST_F(EngineTimerTest, ACallbackMayChangeTheTableUnderItself) {
    std::vector<Counter> added(50);
    mFirst.Then = [&] {
        EngineTimer::ClearAll();
        for (Counter& counter : added) {
            EngineTimer::Add(counter.Callback(), 0, 1);
        }
    };
    EngineTimer::Add(mFirst.Callback(), 0, 1);
    EngineTimer::Add(mSecond.Callback(), 0, 1);
    Step(1);
    // Timers added during an update wait for the next one, even with no delay.
    EXPECT_EQ(std::ranges::count(added, 0, &Counter::Runs), 50);
    Step(2);
    EXPECT_EQ(std::ranges::count(added, 1, &Counter::Runs), 50);
    EXPECT_EQ(mSecond.Runs, 0);
}

TEST_F(EngineTimerTest, AOneShotThatThrowsStopsTheUpdateAndNeverRunsAgain) {
    mFirst.Then = [] { throw Error("clumsy"); };
    EngineTimer::Add(mFirst.Callback(), 0, 1);
    EngineTimer::Add(mSecond.Callback(), 0, 1);
    const std::string error = Testing::ErrorText(&EngineTimer::Update);
    EXPECT_TRUE(error.starts_with("timer invoke error:") && error.ends_with("clumsy\n\n")) << error;
    EXPECT_EQ(mSecond.Runs, 0);
    // The failed update left mSecond in the table, so it gets its run now, while the one-shot that
    // threw is already gone.
    Step(2);
    EXPECT_EQ(mFirst.Runs, 1);
    EXPECT_EQ(mSecond.Runs, 1);
}

TEST_F(EngineTimerTest, CallsPostedByAnotherThreadAllRunOnTheMainOne) {
    const std::thread::id mainThread = std::this_thread::get_id();
    int sum = 0;
    std::thread poster([&] {
        for (int i = 1; i <= 1000; ++i) {
            // The number is copied because the loop moves on before the call runs. A call on the
            // wrong thread adds 0 and so spoils the sum.
            EngineTimer::Post([&, i] { sum += std::this_thread::get_id() == mainThread ? i : 0; });
        }
    });
    Step(100);
    poster.join();
    // Nothing can be posted after the join, so this update drains whatever came too late for the
    // hundred before.
    Step(1);
    EXPECT_EQ(sum, 500500);
}

} // namespace
} // namespace Quarn
