/*
 * Tests the overlay that blocks input while at least one opening is in force. Openings go through
 * static calls and end by a token, by a matching Close, by a time-out or with the routine that
 * holds the token. The fixture builds an overlay whose label reads "Wait" by default, and its
 * events write to one string, so a test can check both the look and the number of changes.
 */
#include "engine/ui/InputBlocker.h"

#include "platform/scene/Delay.h"
#include "platform/ui/elements/Text.h"
#include "tests/support/CanvasFixture.h"

namespace Quarn {
namespace {

using namespace Platform;
using Testing::Player;

class InputBlockerTest : public Testing::CanvasFixture {
protected:
    InputBlockerTest() { AddBlocker(); }
    // Openings are kept outside the component, so a detached one would otherwise reach the next
    // test.
    ~InputBlockerTest() override { InputBlocker::Reset(); }

    void AddBlocker() {
        Node& node = Top.AddChild("blocker");
        // The node stays inactive until its fields and handlers are set, so that the component
        // first becomes active with all of them in place.
        node.SetActive(false);
        auto& blocker = node.AddComponent<InputBlocker>();
        blocker.Content = &AddPlate(node, {0, 0}, {1280, 720});
        blocker.Label = &blocker.Content->AddChild("label").AddComponent<Text>();
        blocker.Label->SetString("Wait");
        blocker.OnActive.Add([this] { Events += "up "; });
        blocker.OnDeactive.Add([this] { Events += "down "; });
        node.SetActive(true);
    }

    /// The label, in brackets while the overlay is hidden.
    static std::string Shown() {
        const std::string& label = InputBlocker::Inst->Label->String();
        return InputBlocker::Inst->Content->IsActive() ? label : "(" + label + ")";
    }

    std::string Events;
};

TEST_F(InputBlockerTest, ShowsTheLastLabelUntilAllAreClosed) {
    EXPECT_EQ(Shown(), "(Wait)");
    InputBlocker::Token a = InputBlocker::Open("A");
    {
        const InputBlocker::Token b = InputBlocker::Open("B");
        a.Dispose();
        InputBlocker::Close("never opened");
        EXPECT_EQ(Shown(), "B");
    }
    EXPECT_EQ(Shown(), "(Wait)");
    // Only the first opening and the last closing raise an event; B opened while the overlay was
    // already up.
    EXPECT_EQ(Events, "up down ");
}

TEST_F(InputBlockerTest, OpenersShareALabelButADisposedTokenClosesNothingMore) {
    InputBlocker::Token first = InputBlocker::Open("A");
    InputBlocker::Token second = InputBlocker::Open("A");
    first.Dispose();
    // One Dispose ends the label for both openers, since a label is held once and not counted.
    EXPECT_FALSE(InputBlocker::IsActive());

    second = InputBlocker::Open("A");
    // The first token belongs to the opening that has ended, so it must not close the new one of
    // the same name.
    first.Dispose();
    EXPECT_TRUE(InputBlocker::IsActive());
}

TEST_F(InputBlockerTest, AnonymousOpeningsAreCountedBesideTheLabels) {
    InputBlocker::Open();
    EXPECT_EQ(Shown(), "Wait");
    // Without Detach the temporary token would close the label at the end of this statement.
    InputBlocker::Open("A").Detach();
    InputBlocker::Open();
    InputBlocker::Close();
    InputBlocker::Close();
    EXPECT_EQ(Shown(), "A");
    InputBlocker::Close("A");
    EXPECT_EQ(Events, "up down ");
}

TEST_F(InputBlockerTest, ATimeOutTakesTwiceItsLengthAndIsNotRenewed) {
    InputBlocker::Open("A", 1).Detach();
    InputBlocker::Open("A", 100).Detach();
    // The first opening asked for 1 second and ends between 1.9 and 2.1; the 100 of the second
    // changes nothing.
    Player::Wait(1.9F);
    EXPECT_TRUE(InputBlocker::IsActive());
    Player::Wait(0.2F);
    EXPECT_EQ(Shown(), "(Wait)");
}

Task<> WaitBlocked() {
    // The token lives in the coroutine's frame, so cancelling the routine destroys it and closes
    // the label.
    const InputBlocker::Token token = InputBlocker::Open("Loading");
    co_await Delay::Seconds(1000);
}

TEST_F(InputBlockerTest, ALabelOutlivesTheComponentAndEndsWithItsRoutine) {
    TaskScope scope;
    scope.Start(WaitBlocked());
    InputBlocker::Inst->GetNode().DestroyNow();
    AddBlocker();
    Player::Wait(5);
    EXPECT_EQ(Shown(), "Loading");
    scope.Cancel();
    EXPECT_EQ(Shown(), "(Wait)");
}

} // namespace
} // namespace Quarn
