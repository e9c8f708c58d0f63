/*
 * Runs tweens in frames of a quarter second and compares the values they leave on nodes, texts and
 * faders. The times and ends are chosen so that linear steps give exact floats, which lets whole
 * lists be compared for equality. Tweens made in code belong to the target they were made for,
 * which Kill and Complete use to find them, while a TweenAnimation component owns and replays its
 * own.
 */
#include <gtest/gtest.h>

#include "platform/PlatformTypes.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "platform/storage/Storage.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/elements/Fader.h"
#include "platform/ui/elements/Text.h"
#include "tests/support/LogCapture.h"

namespace Platform {
namespace {

class TweenTest : public testing::Test {
protected:
    void TearDown() override { FrameLoop::Reset(); }

    /// The node's scale after each of some frames of a quarter second.
    std::vector<float> Scales(int frames) const {
        std::vector<float> scales;
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Step(0.25F);
            scales.push_back(mNode.LocalScale().x);
        }
        return scales;
    }

    Tween& Grow(float to, float seconds) { return Tweens::Scale(mNode, to, seconds).SetEase(EEase::Linear); }

    Node& mNode = Scene::Root().AddChild("node");
};

using Floats = std::vector<float>;

TEST_F(TweenTest, WaitsAtItsStartThenRunsThereAndBackAndEnds) {
    std::string calls;
    const Weak<Tween> tween = &Grow(4, 0.5F).From(0).SetDelay(0.5F).SetYoyoLoops(2);
    tween->OnLoopComplete([&] { calls += "loop "; }).OnComplete([&] { calls += "done"; });
    // From takes hold at once, before the delay has passed and before any frame has run.
    EXPECT_EQ(mNode.LocalScale(), Vec3(0));
    // Two frames of delay, two up to 4 and two back to 0. Turning back counts as the second loop,
    // so the loop callback runs twice before the final one.
    EXPECT_EQ(Scales(7), (Floats{0, 0, 2, 4, 2, 0, 0}));
    EXPECT_EQ(calls, "loop loop done");
    EXPECT_FALSE(tween);
}

TEST_F(TweenTest, StartsFromTheValueFoundAfterTheDelayAndFollowsItsClock) {
    Grow(4, 0.5F).SetDelay(0.5F);
    Scales(1);
    mNode.SetLocalScale(Vec3(2));
    // The start is read when the delay ends, so the 2 set meanwhile counts: halfway from 2 to 4 is
    // 3.
    EXPECT_EQ(Scales(2), (Floats{2, 3}));
    Time::SetScale(0);
    EXPECT_EQ(Scales(1), Floats{3});
    Tweens::Kill(mNode);
    Grow(5, 0.5F).SetRealTime(true);
    EXPECT_EQ(Scales(2), (Floats{4, 5}));
}

TEST_F(TweenTest, KillingLeavesAValueAndCompletingTakesItToItsEnd) {
    Text& label = mNode.AddComponent<Text>();
    label.SetColor(Colors::WHITE);
    Grow(3, 1);
    Tweens::Tint(label, Colors::RED, 1).SetYoyoLoops(2);
    Tweens::FontSize(label, 40, 1);
    Scales(1);
    EXPECT_NE(label.Color(), Colors::WHITE);

    Tweens::Complete(label);
    // Two yoyo loops end where they began, so completing the tint brings back white and not red.
    EXPECT_EQ(label.Color(), Colors::WHITE);
    EXPECT_EQ(label.FontSize(), 40);
    EXPECT_EQ(Scales(1), Floats{2}) << "a component does not stand for its node";

    Tweens::Alpha(label, 0, 1);
    // Killing by node also ends the tweens of its components: the alpha stays at 1 though a frame
    // follows.
    Tweens::Kill(mNode);
    EXPECT_EQ(Scales(1), Floats{2});
    EXPECT_EQ(label.Color().A, 1);
}

TEST_F(TweenTest, ScrambledTextIsRevealedByWholeCharacters) {
    Text& label = mNode.AddComponent<Text>();
    Tweens::Scramble(label, "万/万x", 0.5F).SetEase(EEase::Linear);
    Scales(1);
    // Half the time reveals two of the four characters. The first takes three bytes in UTF-8, so
    // counting bytes would cut it apart. The rest is hidden behind one digit per character.
    ASSERT_TRUE(label.String().starts_with("万/"));
    const std::string hidden = label.String().substr(std::string("万/").size());
    EXPECT_EQ(hidden.size(), 2U);
    EXPECT_EQ(hidden.find_first_not_of("0123456789"), std::string::npos);
    Scales(1);
    EXPECT_EQ(label.String(), "万/万x");
}

TEST_F(TweenTest, CallbacksMayEndTargetsAddTweensAndThrow) {
    const Testing::LogCapture log;
    Node& doomed = mNode.AddChild("doomed");
    Tweens::Scale(doomed, 0, 0).OnComplete([&] {
        doomed.DestroyNow();
        // Adds many tweens while the running ones are being stepped, so the list may grow under
        // the loop. They first advance in the next frame, hence 1 and then 2.
        for (int i = 0; i < 100; ++i) {
            Grow(2, 0.25F);
        }
        throw Quarn::Error("clumsy");
    });
    Tweens::MoveY(doomed, 5, 0).OnComplete([] { ADD_FAILURE() << "its target has ended"; });
    EXPECT_EQ(Scales(2), (Floats{1, 2}));
    EXPECT_TRUE(log.Contains("clumsy"));
}

TEST_F(TweenTest, AnAuthoredTweenPlaysWhenCreatedAndAgainInEitherDirection) {
    RegisterPlatformTypes();
    Node original("original");
    original.SetLocalScale(Vec3(4));
    auto& authored = original.AddComponent<TweenAnimation>();
    authored.From = Read<TweenEnd>(StoredValue("0"));
    authored.Duration = 0.5F;
    authored.Delay = 0.25F;
    authored.Ease = EEase::Linear;

    Node& copy = original.Clone(mNode);
    auto& animation = copy.GetComponent<TweenAnimation>();
    const auto scalesOfCopy = [&](int frames) {
        Floats scales{copy.LocalScale().x};
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Step(0.25F);
            scales.push_back(copy.LocalScale().x);
        }
        return scales;
    };
    // Does not reach the tween of the component, which plays on as if nothing had happened.
    Tweens::Kill(copy);
    // The list begins with the value before any frame. No To is set, so the tween runs from 0 to
    // the node's own scale of 4, after one frame of delay.
    EXPECT_EQ(scalesOfCopy(3), (Floats{0, 0, 2, 4}));
    EXPECT_FALSE(animation.IsPlaying());

    animation.PlayBackward();
    // Going back starts without the delay, so the first frame already shows 2.
    EXPECT_EQ(scalesOfCopy(3), (Floats{4, 2, 0, 0}));
    EXPECT_FALSE(animation.IsPlaying());

    animation.Restart();
    EXPECT_EQ(scalesOfCopy(2), (Floats{0, 0, 2}));
    animation.GetTween().Pause();
    EXPECT_EQ(scalesOfCopy(1), (Floats{2, 2}));
    animation.GetTween().Play();
    EXPECT_EQ(scalesOfCopy(1), (Floats{2, 4}));
}

TEST_F(TweenTest, TweensOfOneNodeShareItsAuthoredValue) {
    Node& node = mNode.AddChild("flash");
    node.SetActive(false);
    const Fader& fader = node.AddComponent<Fader>();
    auto& fadeIn = node.AddComponent<TweenAnimation>();
    auto& fadeOut = node.AddComponent<TweenAnimation>();
    fadeIn.Property = fadeOut.Property = TweenAnimation::EProperty::Alpha;
    // The end left open in each tween is the alpha the node was authored with, 1. It must not be
    // the 0 that fadeIn applies as soon as the node is shown.
    fadeIn.From = fadeOut.To = Read<TweenEnd>(StoredValue("0"));
    fadeOut.Delay = 0.5F;
    node.SetActive(true);
    EXPECT_EQ(fader.Alpha(), 0);
    Scales(2);
    EXPECT_EQ(fader.Alpha(), 1);
    Scales(1);
    EXPECT_EQ(fader.Alpha(), 0);
}

} // namespace
} // namespace Platform
