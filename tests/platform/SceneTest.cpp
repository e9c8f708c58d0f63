/*
 * Drives the node tree through frames and checks the order of component callbacks, destruction,
 * waiting routines, cloning and transforms. Probes and hooks append to one shared trace, which a
 * test takes and compares as a whole string. Some callbacks run at once, when a node is shown or
 * destroyed, and others wait for FrameLoop::Step, so where a test takes the trace matters.
 * TearDown resets the loop and the trace, since both outlive a single test.
 */
#include "platform/scene/Scene.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/ComponentTypes.h"
#include "platform/scene/Delay.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Time.h"
#include "tests/support/LogCapture.h"

namespace Platform {
namespace {

std::string trace;

void Note(const std::string& entry) {
    trace += entry + " ";
}

// Empties the trace as it returns it, so the next call holds just what was noted since. Tests also
// call it to drop the entries of their preparations.
std::string TakeTrace() {
    return std::exchange(trace, {});
}

struct Probe : Component {
    std::function<void()> DuringUpdate;

    void OnCreate() override { Note(Name() + ".create"); }
    void OnEnable() override { Note(Name() + ".enable"); }
    void OnStart() override { Note(Name() + ".start"); }
    void OnLateUpdate() override { Note(Name() + ".late"); }
    void OnDisable() override { Note(Name() + ".disable"); }
    void OnDestroy() override { Note(Name() + ".destroy"); }

    void OnUpdate() override {
        Note(Name() + ".update");
        // Runs after the update is noted, so whatever it causes at once follows the probe's own
        // entry.
        if (DuringUpdate) {
            DuringUpdate();
        }
    }
};

struct Link {
    Weak<Node> Target;

    static constexpr auto Fields() { return std::tuple{Field{"Target", &Link::Target}}; }
};

struct Linked : Component {
    int Stored = 0;
    int Unstored = 0;
    Weak<Linked> Peer;
    std::vector<Link> Links;
    std::map<std::string, ObjectRef> Named;

    // Names the fields that Clone carries over. Unstored is left out and keeps its default in a
    // copy.
    static constexpr auto Fields() {
        return std::tuple{Field{"Stored", &Linked::Stored}, Field{"Peer", &Linked::Peer},
                          Field{"Links", &Linked::Links}, Field{"Named", &Linked::Named}};
    }
};

class SceneTest : public testing::Test {
protected:
    void TearDown() override {
        // The loop goes first, so that anything a probe notes during the reset is cleared as well.
        FrameLoop::Reset();
        trace.clear();
    }

    static Probe& AddProbe(const std::string& name, Node& parent = Scene::Root()) {
        return parent.AddChild(name).AddComponent<Probe>();
    }

    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            FrameLoop::Step(0.25F);
        }
    }
};

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3F) << actual.x << " " << actual.y << " " << actual.z;
}

TEST_F(SceneTest, AFrameRunsInputThenUpdatesThenAnimationThenLateUpdatesThenDrawing) {
    // The hooks are added in the reverse of the order they run in: the phase decides, not the
    // order of adding.
    FrameLoop::AddHook(EFramePhase::DrawUI, [] { Note("draw"); });
    FrameLoop::AddHook(EFramePhase::Animate, [] { Note("animate"); });
    FrameLoop::AddHook(EFramePhase::Input, [] { Note("input"); });
    AddProbe("a");
    AddProbe("b");
    Step();
    EXPECT_EQ(TakeTrace(),
              "a.create a.enable b.create b.enable a.start b.start input a.update b.update animate a.late "
              "b.late draw ");
}

TEST_F(SceneTest, AHiddenTreeIsCreatedWhenFirstShownAndFollowsItsAncestors) {
    Node& top = Scene::Root().AddChild("top");
    top.SetActive(false);
    AddProbe("b", AddProbe("a", top).GetNode());
    Step();
    EXPECT_EQ(TakeTrace(), "");

    // Showing the tree creates both probes before it enables either. Starting waits for the next
    // frame, and as the tree is hidden again by then, neither starts. Moved to the root, b is
    // enabled and started but not created a second time.
    top.SetActive(true);
    top.SetActive(false);
    Step();
    EXPECT_EQ(TakeTrace(), "a.create b.create a.enable b.enable a.disable b.disable ");

    top.FindDescendant("b")->SetParent(Scene::Root());
    Step();
    EXPECT_EQ(TakeTrace(), "b.enable b.start b.update b.late ");
}

TEST_F(SceneTest, ADestroyedTreeStaysUsableForTheFrameButIsNotUpdatedAgain) {
    Probe& killer = AddProbe("a");
    const Weak<Probe> victim = &AddProbe("b", Scene::Root().AddChild("top"));
    Step();
    killer.DuringUpdate = [&] {
        // a updates before b, so b is marked before its turn and gets neither an update nor a late
        // update. It is disabled and destroyed once the late updates are over, and until then the
        // weak reference holds.
        victim->GetNode().Parent()->Destroy();
        EXPECT_TRUE(victim);
    };
    TakeTrace();
    Step();
    EXPECT_EQ(TakeTrace(), "a.update a.late b.disable b.destroy ");
    EXPECT_FALSE(victim);
    EXPECT_EQ(Scene::Root().ChildCount(), 1);
}

TEST_F(SceneTest, ACallbackMayEndItsOwnTreeOrThrow) {
    Testing::LogCapture log;
    Probe& suicide = AddProbe("a");
    suicide.DuringUpdate = [&] {
        // The callbacks for disabling and destroying run at once, but the component's memory has
        // to last until its own update returns, as the next line reads its name.
        suicide.GetNode().DestroyNow();
        Note(suicide.Name() + ".still-readable");
    };
    // An exception costs b the rest of this one callback. The failure is logged, c still updates,
    // and b gets its late update.
    AddProbe("b").DuringUpdate = [] { throw Quarn::Error("boom"); };
    AddProbe("c");
    TakeTrace();
    Step();
    EXPECT_EQ(TakeTrace(),
              "a.start b.start c.start a.update a.disable a.destroy a.still-readable b.update c.update "
              "b.late c.late ");
    EXPECT_TRUE(log.Contains("Probe on b failed: boom"));
}

TEST_F(SceneTest, TheEarliestDelayedDestructionHoldsAndCountsScaledTime) {
    const Weak<Node> node = &Scene::Root().AddChild("node");
    node->Destroy(0.5F);
    node->Destroy(9);
    // At half scale a step counts 0.125 seconds, so the fourth one reaches 0.5. The later request
    // for 9 does not push back the first.
    Time::SetScale(0.5F);
    Step(3);
    EXPECT_TRUE(node);
    Step();
    EXPECT_FALSE(node);
}

Task<> NoteWaits() {
    // With frames of 0.25 seconds at half scale: the end of frame 1, two frames on to 3, 0.5
    // scaled seconds or four frames on to 7, 0.5 real seconds or two frames on to 9. The owner
    // ends before frame 10, so the last wait never returns.
    co_await Delay::EndOfFrame();
    Note("end@" + std::to_string(Time::FrameCount()));
    co_await Delay::Frames(2);
    Note("frames@" + std::to_string(Time::FrameCount()));
    co_await Delay::Seconds(0.5F);
    Note("scaled@" + std::to_string(Time::FrameCount()));
    co_await Delay::RealSeconds(0.5F);
    Note("real@" + std::to_string(Time::FrameCount()));
    co_await Delay::NextFrame();
    Note("too late");
}

TEST_F(SceneTest, RoutinesWaitOnTheirClocksAndEndWithTheirComponent) {
    Linked& owner = Scene::Root().AddChild("node").AddComponent<Linked>();
    Time::SetScale(0.5F);
    owner.Tasks().Start(NoteWaits());
    Step(9);
    owner.DestroyNow();
    Step();
    EXPECT_EQ(TakeTrace(), "end@1 frames@3 scaled@7 real@9 ");
}

TEST_F(SceneTest, ACloneRefersToItsOwnPartsAndKeepsOuterReferences) {
    ComponentTypes::Register<Linked>();
    Node& outside = Scene::Root().AddChild("outside");
    Linked& original = Scene::Root().AddChild("original").AddComponent<Linked>();
    Node& part = original.GetNode().AddChild("part");
    part.SetActive(false);
    original.Stored = original.Unstored = 7;
    original.Peer = &part.AddComponent<Linked>();
    // One target lies inside the cloned tree and one outside. The copy must point to its own part
    // for the first and to the same outside node for the second.
    original.Links = {{&part}, {&outside}};
    original.Named["part"] = &part;

    const Linked& copy = Clone(original, original.GetNode());

    Node& copiedPart = copy.GetNode().Child(0);
    EXPECT_EQ(copy.GetNode().ChildCount(), 1);
    EXPECT_FALSE(copiedPart.IsActive());
    EXPECT_EQ(copy.Stored, 7);
    EXPECT_EQ(copy.Unstored, 0);
    EXPECT_EQ(copy.Peer.Get(), copiedPart.FindComponent<Linked>());
    EXPECT_EQ(copy.Links[0].Target.Get(), &copiedPart);
    EXPECT_EQ(copy.Links[1].Target.Get(), &outside);
    EXPECT_EQ(copy.Named.at("part").Get(), &copiedPart);
}

TEST_F(SceneTest, TransformsComposeAndSurviveAMoveInPlace) {
    Node& parent = Scene::Root().AddChild("parent");
    Node& child = parent.AddChild("child");
    child.SetLocalPosition({0, 0, 1});
    child.SetLocalAngles({20, 30, 40});
    ExpectNear(child.Position(), {0, 0, 1});
    ExpectNear(child.LocalAngles(), {20, 30, 40});

    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalAngles({0, 90, 0});
    parent.SetLocalScale(Vec3(2));
    // The child's {0, 0, 1} is scaled to {0, 0, 2}, turned by the yaw of 90 degrees to {2, 0, 0}
    // and moved by 10.
    ExpectNear(child.Position(), {12, 0, 0});
    EXPECT_THROW(parent.SetParent(child), Quarn::InvalidOperationError);

    child.SetParentInPlace(Scene::Root());
    ExpectNear(child.LocalPosition(), {12, 0, 0});
    // The parent's yaw adds to the child's, 90 + 30, while pitch and roll stay as they were.
    ExpectNear(child.LocalAngles(), {20, 120, 40});
    ExpectNear(child.LocalScale(), Vec3(2));
    // An index below 0 means the first place, which pushes the parent to 1.
    child.SetSiblingIndex(-5);
    EXPECT_EQ(parent.SiblingIndex(), 1);
}

} // namespace
} // namespace Platform
