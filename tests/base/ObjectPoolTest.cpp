/*
 * Tests a pool that hands out objects, takes them back and reuses them, with the most recently
 * returned one first. Objects keep their index for life, and those that implement the pool's
 * interfaces are told when they are activated or deactivated. Misuse such as a double release must
 * fail without changing the active count.
 */
#include "base/collections/ObjectPool.h"

#include <gtest/gtest.h>

#include "tests/support/ErrorText.h"

namespace Quarn {
namespace {

using Testing::ErrorText;

struct Plain {
    int Value = 0;

    virtual ~Plain() = default;
    std::string ToString() const { return "plain " + std::to_string(Value); }
};

/// Has the pool's interfaces although the pool's own type has none.
struct Hooked : Plain, IObjectPoolActivable, IObjectPoolDeactivatable, IObjectPoolIndexable {
    std::string& Trace;

    explicit Hooked(std::string& trace) : Trace(trace) {}
    void OnObjectPoolActivate() override { Trace += "+" + std::to_string(ObjectPoolIndex); }
    void OnObjectPoolDeactivate() override { Trace += "-" + std::to_string(ObjectPoolIndex); }
};

TEST(ObjectPool, HandsOutTheLastGivenBackFirstAndTellsTheObjects) {
    std::string trace;
    ObjectPool<Plain> pool([&] { return std::make_unique<Hooked>(trace); });
    Plain& first = pool.Create();
    Plain& second = pool.Create();
    pool.Release(first);
    pool.Release(second);
    EXPECT_EQ(&pool.Create(), &second);
    EXPECT_EQ(&pool.Create(), &first);
    pool.Create();
    // Second was returned last, so index 1 comes back before 0; only then is a new object with
    // index 2 made.
    EXPECT_EQ(trace, "+0+1-0-1+1+0+2");

    trace.clear();
    pool.ReleaseAll();
    pool.Create();
    // This adds indexes 3 and 4 as spares without activating them, so the trace shows nothing
    // until Create takes 4.
    pool.Alloc(2);
    EXPECT_EQ(pool.ActiveCount(), 1);
    pool.Create();
    EXPECT_EQ(trace, "-0-1-2+2+4");
}

TEST(ObjectPool, RefusesWhatItHasNotHandedOut) {
    // A factory that returns null makes the pool build the object itself. Hooked has no default
    // constructor, so without a factory its pool has to throw.
    ObjectPool<Plain> pool([] { return nullptr; });
    Plain& object = pool.Create();
    pool.Release(object);
    Plain stranger;
    EXPECT_EQ(ErrorText([&] { pool.Release(object); }), "0 is invalid");
    EXPECT_EQ(ErrorText([&] { pool.Release(stranger); }), "not found activity value\nplain 0");
    EXPECT_EQ(ErrorText([&] { pool.Release(3); }), "3/1");
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_THROW(ObjectPool<Hooked>().Create(), InvalidOperationError);
}

TEST(ObjectPool, AWalkSkipsGivenBackObjectsAndSurvivesGrowth) {
    ObjectPool<Plain> pool;
    for (int value = 0; value < 8; ++value) {
        pool.Create().Value = value;
    }
    std::vector<int> visited;
    for (Plain& object : pool) {
        if (object.Value == 0) {
            // The ninth object is created before index 1 is released, so it gets index 8 and
            // forces growth during the walk. The reference in the loop must stay valid, and the
            // walk must still reach the newcomer.
            pool.Create().Value = 8;
            pool.Release(1);
        }
        visited.push_back(object.Value);
        pool.Release(object);
    }
    EXPECT_EQ(visited, (std::vector{0, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(pool.ActiveCount(), 0);
}

} // namespace
} // namespace Quarn
