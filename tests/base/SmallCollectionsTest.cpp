/*
 * Exercises growth, slot reuse, ring order and range errors of the small collections. The items
 * are single letters, so the content and order of a collection compare as one string. Two helpers
 * serve this: one reads a collection into a string, the other fills a ring by pushing, if need be
 * beyond its capacity. The steps within a test build on each other, so the expected values depend
 * on the edits before them.
 */
#include <array>

#include <gtest/gtest.h>

#include "base/collections/CircleStack.h"
#include "base/collections/CollectionSynner.h"
#include "base/collections/FixedIndexList.h"
#include "base/collections/UnsafeList.h"
#include "tests/support/ErrorText.h"

namespace Quarn {
namespace {

using Testing::ErrorText;

// Needs only begin and end, so it also works on the array behind a list and shows exactly what
// iteration yields.
template <class Collection>
std::string Letters(const Collection& collection) {
    return std::string(collection.begin(), collection.end());
}

CircleStack<char> StackOf(int capacity, std::string_view letters) {
    CircleStack<char> stack(capacity);
    for (const char letter : letters) {
        stack.Push(letter);
    }
    return stack;
}

// The letters go from abcd to axbcd and then to axcd. With four items, 4 is still a valid place to
// insert but no longer one to remove, hence the two limits tested.
TEST(UnsafeList, GrowsOnTheHeapAndChecksItsEdits) {
    UnsafeList<char> list;
    for (const char letter : {'a', 'b', 'c', 'd'}) {
        list.Add(letter);
    }
    EXPECT_EQ(list.Capacity(), 4);
    list.Insert(1, 'x');
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_TRUE(list.Remove('b'));
    EXPECT_THROW(list.Insert(5, 'y'), IndexError);
    EXPECT_THROW(list.RemoveAt(4), IndexError);

    std::string target = ".....";
    // Four letters from offset 2 would need six places and the target has five; from offset 1 they
    // just fit.
    EXPECT_THROW(list.CopyTo(target, 2), IndexError);
    list.CopyTo(target, 1);
    EXPECT_EQ(target, ".axcd");
}

TEST(UnsafeList, NeitherOutgrowsNorFreesACallersBuffer) {
    std::array<char, 2> buffer{};
    UnsafeList<char> list(buffer.data(), 2);
    list.Add('a');
    list.Add('b');
    // A borrowed buffer can't grow, so the third item throws, and the message gives count and
    // capacity.
    EXPECT_EQ(ErrorText([&] { list.Add('c'); }), "2/2");
    list.Dispose();
    // After Dispose the list goes on with storage of its own, so the buffer keeps ab.
    list.Add('z');
    EXPECT_EQ(Letters(buffer), "ab");
    EXPECT_EQ(Letters(list), "z");
}

TEST(FixedIndexList, ItemsKeepTheirSlotsAndTheLastFreedIsReusedFirst) {
    FixedIndexList<char> list(0);
    for (const char letter : {'a', 'b', 'c'}) {
        EXPECT_EQ(list.Add(letter), letter - 'a');
    }
    list.RemoveAt(0);
    EXPECT_TRUE(list.Remove('c'));
    EXPECT_EQ(Letters(list), "b");

    // Slot 0 is free already. Freeing it again must not enter it a second time, or the slots
    // handed out below would not be 2, 0 and 3.
    list.RemoveAt(0);
    // A free slot is no item, whatever value it holds.
    EXPECT_FALSE(list.Remove('\0'));
    for (const int slot : {2, 0, 3}) {
        EXPECT_EQ(list.Add('x'), slot);
    }
    EXPECT_TRUE(list.Remove('x'));
    // The slots held x, b, x, x. Removing the x of slot 0 would have left bxx, so a later one was
    // taken.
    EXPECT_EQ(Letters(list.ToArray()), "xbx");
    EXPECT_THROW(list[4], IndexError);

    list.Clear();
    EXPECT_FALSE(list.Remove('b'));
    // Clear forgets the freed slots too, and numbering starts again at 0.
    EXPECT_EQ(list.Add('y'), 0);
}

// The freed slot of b takes no number. Skip takes c out of the count after it was seen, so d gets
// 1 as well.
TEST(FixedIndexList, ItsIteratorNumbersTheItemsThatAreNotSkipped) {
    FixedIndexList<char> list(4);
    for (const char letter : {'a', 'b', 'c', 'd'}) {
        list.Add(letter);
    }
    list.RemoveAt(1);
    std::string numbered;
    for (auto walk = list.GetIterator(); walk.Next();) {
        numbered += walk.Current() + std::to_string(walk.ElementIndex());
        if (walk.Current() == 'c') {
            walk.Skip();
        }
    }
    EXPECT_EQ(numbered, "a0c1d1");
}

TEST(CircleStack, ForgetsItsOldestEntryForGood) {
    CircleStack<char> stack = StackOf(3, "abcd");
    EXPECT_EQ(Letters(stack), "bcd");
    // The index counts pushes since the start, not places in the ring: d was the fourth push and
    // has index 3 although three entries are held.
    EXPECT_EQ(stack[3], 'd');
    EXPECT_EQ(stack.Pop(), 'd');
    EXPECT_EQ(stack.Pop(), 'c');
    stack.Push('e');
    // Popping made room, but the overwritten a does not come back.
    EXPECT_EQ(Letters(stack), "be");
    EXPECT_EQ(stack.Peek(), 'e');

    stack.Clear();
    EXPECT_EQ(stack.Pop(), '\0');
    EXPECT_EQ(stack.Count(), 0);
    EXPECT_TRUE(StackOf(0, "a").IsEmpty());
}

// Of abcde the ring holds cde under indexes 2 to 4. Growing keeps these, so 3 removes d, and 1
// belongs to the forgotten b and throws. Shrinking drops the oldest entries.
TEST(CircleStack, RemovalAndResizingKeepTheOrderOfAWrappedRing) {
    CircleStack<char> stack = StackOf(3, "abcde");
    stack.SetCapacity(4);
    stack.Push('f');
    EXPECT_EQ(Letters(stack), "cdef");
    stack.RemoveAt(3);
    EXPECT_EQ(Letters(stack), "cef");
    EXPECT_THROW(stack.RemoveAt(1), IndexError);
    stack.SetCapacity(2);
    EXPECT_EQ(Letters(stack), "ef");
}

TEST(CollectionSynner, ReportsWhatCameAndWentSinceTheLastUpdate) {
    std::vector<char> letters{'a', 'b'};
    std::string trace;
    // Gets the address of the vector, so changing the letters in place is enough for the next
    // update to see them.
    CollectionSynner<char> synner(
        &letters,
        [&](char letter) {
            trace += {'+', letter};
        },
        [&](char letter, uint32_t uid) {
            trace += std::string{'-', letter} + std::to_string(uid);
        },
        [](char letter) { return static_cast<uint32_t>(letter - 'a'); });
    synner.Update();
    letters = {'c', 'a'};
    synner.Update();
    synner.Update();
    // In one update arrivals are reported before departures, so c comes before b. The update
    // without a change adds nothing.
    EXPECT_EQ(trace, "+a+b+c-b1");

    // Two items with the same uid can't be told apart and are refused.
    letters = {'a', 'a'};
    EXPECT_THROW(synner.Update(), ArgumentError);
    synner.Target = nullptr;
    EXPECT_EQ(ErrorText([&] { synner.Update(); }), "not found target");
}

} // namespace
} // namespace Quarn
