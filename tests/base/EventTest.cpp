/*
 * Tests how an event source orders, filters and survives its listeners. Each `Probe` adds its
 * letter to the event's trace, so one string shows who was called and in what order. A probe can
 * also carry an action that changes the source in the middle of a dispatch. Listeners that answer
 * a `bool` belong to the capture stage, which may refuse the event; the others belong to the
 * finish stage.
 */
#include <functional>
#include <thread>
#include <utility>

#include <gtest/gtest.h>

#include "base/events/FConcurrentEvent.h"
#include "base/events/FEvent.h"
#include "tests/support/ErrorText.h"

namespace Quarn {
namespace {

struct Hit {
    int Damage = 0;
    std::string Trace;
};

struct Heal {};

/// Signs the record with its name, and then runs its action, once.
struct Probe : Tracked {
    explicit Probe(char name) : Name(name) {}

    void OnHit(FEvent& dispatcher, Hit& hit) {
        hit.Trace += Name;
        Dispatcher = &dispatcher;
        // The action is taken out before it runs, so one that raises the event again does not
        // start itself over.
        if (const auto action = std::exchange(Action, nullptr)) {
            action();
        }
    }

    bool Halve(Hit& hit) const {
        hit.Trace += Name;
        // Starting from 1 this gives 0 and refuses the event.
        hit.Damage /= 2;
        return hit.Damage > 0;
    }

    using Tracked::EndLifetime;
    using Tracked::RestartLifetime;

    char Name;
    FEvent* Dispatcher = nullptr;
    std::function<void()> Action;
};

std::string Raise(FEvent& source) {
    Hit hit;
    source.DispatchFinishEvent(hit);
    return hit.Trace;
}

class Events : public testing::Test {
protected:
    /// They will be called c, b, a.
    void ListenAll(FEvent& target) {
        for (Probe* probe : {&a, &b, &c}) {
            target.Listen(probe, &Probe::OnHit);
        }
    }

    FEvent source;
    Probe a{'a'};
    Probe b{'b'};
    Probe c{'c'};
    Probe d{'d'};
};

TEST_F(Events, HigherLevelsComeFirstAndThenLaterRegistrations) {
    source.Listen(&a, &Probe::OnHit);
    source.Listen(&b, &Probe::OnHit, 10);
    source.Listen(&c, &Probe::OnHit, 0, true);
    source.Listen(
        +[](Hit& hit) { hit.Trace += 'f'; }, -1);
    // An event of another type must not reach this listener.
    source.Listen(+[](const Heal&) { FAIL(); });
    EXPECT_EQ(Raise(source), "bcaf");
    EXPECT_EQ(Raise(source), "bcaf") << "the once flag is only a mark";
}

TEST_F(Events, CaptureListenersChangeOrRefuseAndTheStagesStayApart) {
    EXPECT_TRUE(source.DispatchCaptureEvent(Hit{}));
    source.Listen(&a, &Probe::Halve);
    source.Listen(&b, &Probe::OnHit);
    source.Listen(&c, &Probe::Halve);

    Hit strong{8};
    EXPECT_TRUE(source.DispatchCaptureEvent(strong));
    EXPECT_EQ(strong.Damage, 2);
    // c, registered later, halves 8 to 4, and then a makes it 2.
    EXPECT_EQ(strong.Trace, "ca");
    Hit weak{1};
    EXPECT_FALSE(source.DispatchCaptureEvent(weak));
    // The refusal by c ends the dispatch, so a is not called.
    EXPECT_EQ(weak.Trace, "c");
    EXPECT_EQ(Raise(source), "b");
}

TEST_F(Events, RemovingTakesOneRegistrationFromTheTop) {
    // Removing what was never registered does nothing.
    source.RemoveListen(&a, &Probe::OnHit);
    ListenAll(source);
    source.Listen(&a, &Probe::OnHit);
    // The order was a, c, b, a. Taking the upper a leaves "cba"; taking the lower one would leave
    // "acb".
    source.RemoveListen(&a, &Probe::OnHit);
    EXPECT_EQ(Raise(source), "cba");
    EXPECT_TRUE(source.IsListen(&a, &Probe::OnHit));
    EXPECT_FALSE(source.IsListen(&a, &Probe::Halve));
    EXPECT_FALSE(source.IsListen(&d, &Probe::OnHit));
}

TEST_F(Events, ChangesDuringADispatchShiftTheWalk) {
    const auto remove = [&](Probe& probe) { source.RemoveListen(&probe, &Probe::OnHit); };
    const auto removeAll = [&] {
        for (Probe* probe : {&a, &b, &c}) {
            remove(*probe);
        }
    };
    // The traces fit a list kept from last to first called and walked down by index. Removing a
    // shifts c into the next position, so c is called twice. Adding d at the bottom shifts b out
    // of reach, so b is skipped. Clearing the source does not cut the running walk short.
    const struct {
        std::function<void()> ByFirstListener;
        const char* During;
        const char* Afterwards;
    } cases[] = {
        {[&] { remove(c); }, "cba", "ba"},
        {[&] { remove(a); }, "ccb", "cb"},
        {removeAll, "c", ""},
        {[&] { source.Listen(&d, &Probe::OnHit); }, "cba", "dcba"},
        {[&] { source.Listen(&d, &Probe::OnHit, -1); }, "cad", "cbad"},
        {[&] { source.ClearListens(); }, "cba", ""},
        {[&] { EXPECT_EQ(Raise(source), "cba"); }, "cba", "cba"},
    };
    for (const auto& [action, during, afterwards] : cases) {
        source.ClearListens();
        ListenAll(source);
        c.Action = action;
        EXPECT_EQ(Raise(source), during);
        // c has used up its action, so this shows the lasting effect alone.
        EXPECT_EQ(Raise(source), afterwards);
    }
}

TEST_F(Events, AListenerThatEndsFallsSilentWithoutShiftingTheWalk) {
    ListenAll(source);
    c.Action = [&] {
        a.EndLifetime();
        source.Listen(&d, &Probe::OnHit);
    };
    // The entry of a stays in the list, silent. Dropping it at once would have shifted c into the
    // next position and called it again.
    EXPECT_EQ(Raise(source), "cb");

    a.RestartLifetime();
    // A new life does not bring back the registrations of the old one.
    EXPECT_FALSE(source.IsListen(&a, &Probe::OnHit));
    EXPECT_EQ(Raise(source), "dcb");
}

TEST_F(Events, AListenerMayDestroyTheSource) {
    auto doomed = std::make_unique<FEvent>();
    ListenAll(*doomed);
    // The walk must stop after b without touching the source again, so a is not reached.
    b.Action = [&] { doomed.reset(); };
    EXPECT_EQ(Raise(*doomed), "cb");
}

TEST_F(Events, AFailingListenerEndsTheDispatchUnlessAnOverrideForgivesIt) {
    const auto fail = [] { throw IndexError("boom"); };
    ListenAll(source);
    b.Action = fail;
    EXPECT_EQ(Testing::ErrorText([&] { Raise(source); }),
              "dispatch event error: FinishHandlerDelegate<Quarn::(anonymous namespace)::Hit>\n"
              "Quarn::IndexError: boom");
    // The failure of b ended the walk before a was called.
    EXPECT_EQ(a.Dispatcher, nullptr);

    struct Forgiving : FEvent {
        void ThrowEventError(const std::exception&, std::string_view) override {}
    } forgiving;
    ListenAll(forgiving);
    // Set again because the first throw used up the action. b signs before it throws, so its
    // letter is in the trace.
    b.Action = fail;
    EXPECT_EQ(Raise(forgiving), "cba");
}

TEST_F(Events, AnOverrideCanRaiseEveryEventAgainElsewhere) {
    struct Relay : FEvent {
        void DispatchFinishImpl(AnyEvent event, FEvent* dispatcher) override {
            // Its own listeners come first, so b precedes a despite the higher level of a: levels
            // count only within one source.
            FEvent::DispatchFinishImpl(event, dispatcher);
            // Passes itself on as the dispatcher, which is why a sees the child and not the source
            // it listens to.
            Parent->DispatchFinishImpl(event, this);
        }
        FEvent* Parent = nullptr;
    } child;
    child.Parent = &source;
    source.Listen(&a, &Probe::OnHit, 10);
    child.Listen(&b, &Probe::OnHit);

    EXPECT_EQ(Raise(child), "ba");
    EXPECT_EQ(a.Dispatcher, &child);
    EXPECT_EQ(b.Dispatcher, &child);
}

TEST_F(Events, AnOwnerTakesBackItsRegistrationsOnceAndSkipsTargetsThatAreGone) {
    source.Listen(&a, &Probe::OnHit);
    {
        FEventAutoRemoveListener owner;
        auto shortLived = std::make_unique<FEvent>();
        owner.Listen(*shortLived, &a, &Probe::OnHit);
        owner.Listen(source, &a, &Probe::OnHit);
        // The owner still holds a registration on this target and has to pass over it below.
        shortLived.reset();
        owner.Dispose();
        owner.Dispose();
        // The registration made without the owner stays.
        EXPECT_EQ(Raise(source), "a");

        // An owner that was disposed of can still be used; its destructor takes this registration
        // back.
        source.Listen(owner, &b, &Probe::OnHit, -1);
        EXPECT_EQ(Raise(source), "ab");
    }
    EXPECT_EQ(Raise(source), "a");
}

TEST(ConcurrentEvents, ThreadsTakeTurnsAndListenersMayReenter) {
    struct Counter {
        void OnHeal(FEvent& dispatcher, const Heal&) {
            // A plain `int`: the exact total of 2 times 5000 shows that the two threads never ran
            // the listener at once.
            ++Count;
            // Changes the source from inside its own dispatch, so the thread must be able to enter
            // it again without blocking itself.
            dispatcher.RemoveListen(this, &Counter::OnHeal);
            dispatcher.Listen(this, &Counter::OnHeal);
        }
        int Count = 0;
    } counter;
    FConcurrentEvent source;
    source.Listen(&counter, &Counter::OnHeal);
    const auto raiseMany = [&] {
        for (int i = 0; i < 5000; ++i) {
            source.DispatchFinishEvent(Heal{});
        }
    };
    std::thread other(raiseMany);
    raiseMany();
    other.join();
    EXPECT_EQ(counter.Count, 10000);
}

} // namespace
} // namespace Quarn
