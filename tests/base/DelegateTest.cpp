/*
 * Checks delegates and weak handles against objects that end, restart or are destroyed. `Counter`
 * lets a test end a life while the object itself stays in place, so a stale handle can be told
 * from a dangling one.
 */
#include "base/Delegate.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace Quarn {
namespace {

struct Counter : Tracked {
    using Tracked::EndLifetime;
    using Tracked::RestartLifetime;

    void Add(int amount) { Total += amount; }
    void Subtract(int amount) { Total -= amount; }
    int Read() const { return Total; }

    int Total = 0;
};

// Comes first among the bases, so that the `Counter` part does not lie at the start of
// `DerivedCounter` and pointers to the two differ.
struct Padding {
    int64_t Unused = 0;
};

struct DerivedCounter : Padding, Counter {};

using Action = Delegate<void(int)>;

void Ignore(int) {}

TEST(Delegate, IsEqualForTheSameMethodOfTheSameObject) {
    DerivedCounter counter;
    Counter other;
    const Action add{&counter, &Counter::Add};
    add(3);
    EXPECT_EQ(counter.Total, 3);

    // Equal although one was made from the derived pointer and the other from the base pointer.
    EXPECT_TRUE(add == Action(static_cast<Counter*>(&counter), &Counter::Add));
    EXPECT_FALSE(add == Action(&counter, &Counter::Subtract));
    EXPECT_FALSE(add == Action(&other, &Counter::Add));
    EXPECT_TRUE(Action(&Ignore) == Action(&Ignore));
}

TEST(Delegate, FallsSilentWithItsObjectAndIgnoresItsNextLife) {
    Counter counter;
    const Action add{&counter, &Counter::Add};
    const Delegate<int()> read{&counter, &Counter::Read};
    counter.RestartLifetime();

    add(1);
    EXPECT_EQ(counter.Total, 0);
    // A call without a result can be skipped, but this one has no value to answer, so it throws.
    EXPECT_THROW(read(), InvalidOperationError);
    EXPECT_FALSE(add == Action(&counter, &Counter::Add));
}

TEST(Weak, EveryCopyIsAbsentOnceTheObjectEnds) {
    std::optional<DerivedCounter> counter(std::in_place);
    std::vector<Weak<Counter>> handles(20, Weak<DerivedCounter>(&*counter));
    // Moves later handles over earlier ones, so that assignment is tested as well as copying; 15
    // remain.
    handles.erase(handles.begin() + 5, handles.begin() + 10);
    handles.back()->Add(2);
    EXPECT_EQ(counter->Total, 2);

    counter->EndLifetime();
    // A handle made after the end is absent from the outset.
    handles.emplace_back(&*counter);
    counter.reset();
    for (const Weak<Counter>& handle : handles) {
        EXPECT_TRUE(handle.IsExpired());
        EXPECT_THROW(handle->Read(), AssertionError);
    }
}

} // namespace
} // namespace Quarn
