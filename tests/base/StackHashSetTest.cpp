/*
 * Checks a hash set that works in storage of fixed size, above all its collision chains and the
 * reuse of freed slots.
 */
#include "base/collections/StackHashSet.h"

#include <gtest/gtest.h>

namespace Quarn {
namespace {

using Set = StackHashSet<uint32_t>;

TEST(StackHashSet, RemovingAnyLinkOfAChainKeepsTheOthersAndFreesItsSlot) {
    // Each leaves remainder 1 when divided by the four slots. Removing each in turn covers both
    // ends and the middle of the chain.
    const std::array<uint32_t, 3> sameBucket{5, 9, 13};
    for (size_t removed = 0; removed < sameBucket.size(); ++removed) {
        Set::Storage<4> storage;
        Set set(storage);
        for (const uint32_t id : sameBucket) {
            EXPECT_TRUE(set.Add(id));
            EXPECT_FALSE(set.Add(id));
        }
        EXPECT_EQ(set.Span()[2].ToString(), "13|2");

        EXPECT_TRUE(set.Remove(sameBucket[removed]));
        for (const uint32_t id : sameBucket) {
            EXPECT_EQ(set.Contains(id), id != sameBucket[removed]);
        }
        // The largest value is an ordinary item, not a marker, and lands in the slot just freed.
        set.Add(0xFFFFFFFF);
        EXPECT_EQ(set.Span()[removed].Value, 0xFFFFFFFF);
        EXPECT_TRUE(set.Add(20));
        EXPECT_EQ(set.Length(), 4);

        EXPECT_THROW(set.Add(21), IndexError);
        // The failed Add must leave no trace of 21.
        EXPECT_FALSE(set.Contains(21));
    }
}

TEST(StackHashSet, WithoutStorageItHoldsNothing) {
    // With no slots at all, lookups still have to answer false instead of failing.
    Set set({}, {});
    EXPECT_FALSE(set.Contains(1));
    EXPECT_FALSE(set.Remove(1));
    EXPECT_THROW(set.Add(1), IndexError);
}

} // namespace
} // namespace Quarn
