/*
 * Exercises the array views, the growing lists and the helpers for plain arrays. The views and
 * lists can work on memory they do not own, such as a stack buffer or a vector, so many tests
 * check both the result and the underlying storage. The rest covers who keeps elements alive, when
 * storage grows, and how bad indexes are reported.
 */
#include <array>
#include <memory>

#include <gtest/gtest.h>

#include "base/collections/ArrayQuarnUtility.h"
#include "base/collections/SlimList.h"
#include "base/collections/SlimPriorityList.h"
#include "base/reflection/AnyValue.h"
#include "tests/support/ErrorText.h"

namespace Quarn {
namespace {

using Testing::ErrorText;
using Ints = std::vector<int>;

TEST(HSpan, ASliceKeepsItsHeapArrayAlive) {
    HSpan<int> slice;
    {
        const HSpan<int> whole = HSpan<int>::Allocate(5);
        whole[2] = 7;
        slice = whole.Slice(2);
        EXPECT_EQ(ErrorText([&] { whole.Slice(2, 4); }), "overflow");
        EXPECT_EQ(ErrorText([&] { whole.Slice(-1, 1); }), "overflow");
        EXPECT_EQ(ErrorText([&] { whole.Slice(6); }), "overflow");
    }
    EXPECT_EQ(slice.ToArray(), (Ints{7, 0, 0}));
    // The slice shares the whole allocation and only narrows the view, so a small slice keeps all
    // five elements in memory.
    EXPECT_EQ(slice.UnsafeGetRawArray().size(), 5U);
    EXPECT_EQ(slice.ToString(), "Length:3");
}

TEST(HSpan, EmptyMeansWithoutStorage) {
    // A length of zero is not what counts: Allocate(0) still has an array behind it, whereas a
    // default span has none.
    EXPECT_FALSE(HSpan<int>::Allocate(0).IsEmpty());
    EXPECT_TRUE(HSpan<int>(std::span<int>()).IsEmpty());

    const HSpan<int> missing(nullptr, 0, 0, 5);
    EXPECT_TRUE(missing.IsEmpty());
    // The length is reported as given even without storage, so check IsEmpty before relying on it.
    EXPECT_EQ(missing.Length(), 5);
    EXPECT_TRUE(missing.ToArray().empty());
    EXPECT_THROW(missing.UnsafeGetRawArray(), AssertionError);
    EXPECT_THROW(HSpan<int>(std::shared_ptr<int[]>(new int[2]), 2, 2, 0), IndexError);
}

TEST(HSpan, CopiesAreCheckedAndMayOverlap) {
    Ints numbers{1, 2, 3, 4};
    const HSpan<int> view = numbers;
    // Source and target overlap by two elements. A plain forward loop would read what it had just
    // written and leave 1,1,1,1.
    view.CopyTo(0, view, 1, 3);
    EXPECT_EQ(numbers, (Ints{1, 1, 2, 3}));
    // This overlap runs the other way, and a backward loop would leave 1,3,3,3. Both directions
    // need handling.
    view.Slice(2).CopyTo(view.Slice(1));
    EXPECT_EQ(numbers, (Ints{1, 2, 3, 3}));

    EXPECT_EQ(ErrorText([&] { view.CopyTo(1, view, 0, 4); }), "overflow, from:1/4, dest:0/4, count:4");
    std::array<int, 3> tooSmall{};
    EXPECT_EQ(ErrorText([&] { view.CopyTo(tooSmall); }), "overflow");
}

TEST(SlimList, GrowsInPowersOfTwoFromEight) {
    std::array<int, 12> stack{};
    // Without a buffer the first capacity is 8. A buffer of 12 is used up first, and the next size
    // is the power of two 16, not a doubling to 24.
    const std::pair<SlimList<int>, Ints> cases[] = {
        {SlimList<int>(), {8, 16, 32}},
        {SlimList<int>(0), {8, 16, 32}},
        {SlimList<int>(stack, &SlimList<int>::DefaultResizeCallback), {12, 16, 32}},
    };
    for (auto [list, expected] : cases) {
        Ints capacities;
        for (int item = 0; item < 17; ++item) {
            // Each value is built from the one stored before it, so an element lost or damaged
            // while growing spoils all later ones, and the last would not be 17.
            list.Add(item == 0 ? 1 : list[item - 1] + 1);
            if (capacities.empty() || capacities.back() != list.Capacity()) {
                capacities.push_back(list.Capacity());
            }
        }
        EXPECT_EQ(capacities, expected);
        EXPECT_EQ(list[0], 1);
        EXPECT_EQ(list[16], 17);
    }
}

TEST(SlimList, EditsInPlaceOnAStackBufferThatItCannotOutgrow) {
    std::array<int, 4> stack{};
    // With no resize callback the list is bound to these four slots. A fifth element asks for the
    // next power of two, 8, and is refused with the contents unchanged.
    SlimList<int> list(stack);
    list.Add(1);
    list.Insert(1, 2);
    list.Insert(0, 2);
    list.Insert(1, 3);
    EXPECT_EQ(ErrorText([&] { list.Add(5); }), "cannot resize size to:8");
    EXPECT_EQ(list.ToArray(), (Ints{2, 3, 1, 2}));

    EXPECT_FALSE(list.Remove(9));
    EXPECT_TRUE(list.Remove(2));
    // Only the first 2 is removed and the rest moves down. The freed slot keeps its old number,
    // and the count alone hides it, which is why index 3 is refused although the buffer has four
    // slots.
    EXPECT_EQ(stack, (std::array{3, 1, 2, 2}));
    EXPECT_EQ(std::span<const int>(list).size(), 3U);
    EXPECT_EQ(ErrorText([&] { list[3]; }), "3/3");
    EXPECT_EQ(ErrorText([&] { list[-1]; }), "-1/3");

    Ints target(4);
    list.CopyTo(target, 1);
    EXPECT_EQ(target, (Ints{0, 3, 1, 2}));
    EXPECT_THROW(list.CopyTo(target, 2), AssertionError);
}

TEST(SlimList, LetsGoOfRemovedItemsAndTakesMoveOnlyOnes) {
    const auto shared = std::make_shared<int>();
    // The outer pointer makes the elements move-only, while the shared one inside lets use_count
    // show how many are still alive.
    SlimList<std::unique_ptr<std::shared_ptr<int>>> list;
    for (int count = 0; count < 10; ++count) {
        list.Insert(0, std::make_unique<std::shared_ptr<int>>(shared));
    }
    list.RemoveAt(9);
    list.RemoveAt(0);
    // One is the local pointer and eight are in the list. A vacated slot that still held its
    // element would raise the count.
    EXPECT_EQ(shared.use_count(), 1 + 8);
    list.Clear();
    EXPECT_EQ(shared.use_count(), 1);
}

TEST(SlimPriorityList, EqualPrioritiesKeepTheirOrderAcrossTheMoveToTheHeap) {
    using List = SlimPriorityList<char, int>;
    std::array<List::Element, 4> stack;
    List list(stack);
    // A lower number comes first, and an equal one goes behind those already there: e follows b,
    // and c follows a. The fifth element no longer fits the stack, so this list moves to the heap
    // by itself, unlike a SlimList on a bare buffer.
    for (const List::Element element : {List::Element{'a', 5}, {'b', 3}, {'c', 5}, {'d', 1}, {'e', 3}}) {
        list.Add(element);
    }
    std::string order;
    for (const auto& [value, priority] : list) {
        order += value;
    }
    EXPECT_EQ(order, "dbeac");
    EXPECT_EQ(list.Capacity(), 8);
    EXPECT_TRUE(list.Remove('d'));
    EXPECT_FALSE(list.Contains('d'));
    EXPECT_EQ(list.Span()[0].ToString(), "{b:3}");
}

TEST(SlimPriorityList, FollowsItsOwnOrdering) {
    SlimPriorityList<int, float, std::greater<>> list;
    list.Add(1, 0.5F);
    list.Add(2, 1.5F);
    EXPECT_EQ(list[0], 2);
}

TEST(ArrayQuarnUtility, InsertsWithAGapAndRemovesTheFirstMatch) {
    Ints array;
    ArrayQuarnUtility::Add(array, 1);
    // Inserting past the end fills the gap with default values: [1] becomes [1,0,0,7].
    ArrayQuarnUtility::Insert(array, 7, 3);
    ArrayQuarnUtility::Insert(array, 7, 0);
    EXPECT_EQ(array, (Ints{7, 1, 0, 0, 7}));
    EXPECT_FALSE(ArrayQuarnUtility::Remove(array, 9));
    EXPECT_TRUE(ArrayQuarnUtility::Remove(array, 7));
    EXPECT_EQ(array, (Ints{1, 0, 0, 7}));
    EXPECT_THROW(ArrayQuarnUtility::RemoveAt(array, 4), IndexError);
}

TEST(ArrayQuarnUtility, ChangeIndexShiftsTheElementsInBetween) {
    // The target is the index the element has afterwards, so a moved from 0 to 2 gives bcad. A
    // target past the end, such as 9, means the last place.
    const std::tuple<int, int, std::string> cases[] = {{0, 2, "bcad"}, {3, 1, "adbc"}, {0, 9, "bcda"}, {1, 1, "abcd"}};
    for (const auto& [from, to, expected] : cases) {
        std::string letters = "abcd";
        ArrayQuarnUtility::ChangeIndex(letters, from, to);
        EXPECT_EQ(letters, expected);
    }
}

TEST(ArrayQuarnUtility, ReadsBeyondTheEndFallBack) {
    const Ints array{1, 2, 3};
    const Ints none;
    EXPECT_EQ(ArrayQuarnUtility::GetIndexOrBottom(array, 1), 2);
    EXPECT_EQ(ArrayQuarnUtility::GetIndexOrBottom(array, 7), 3);
    // With no elements there is no last one to fall back to, so this throws.
    EXPECT_THROW(ArrayQuarnUtility::GetIndexOrBottom(none, 0), IndexError);
    EXPECT_EQ(ArrayQuarnUtility::GetIndexOrDefault(array, 2), 3);
    EXPECT_EQ(ArrayQuarnUtility::GetIndexOrDefault(array, 3), 0);
}

TEST(ArrayQuarnUtility, CreatedAndClonedElementsAreObjectsOfTheirOwn) {
    struct Counter {
        int Value = 0;

        std::shared_ptr<Counter> Clone() const { return std::make_shared<Counter>(*this); }
    };
    const auto originals = ArrayQuarnUtility::CreateFullElements<Counter>(2);
    originals[1]->Value = 5;
    const auto clones = ArrayQuarnUtility::Clone(originals);
    originals[1]->Value = 6;
    const auto valuePlusIndex = [](int index, const auto& counter) { return counter->Value + index * 10; };
    // The clones were taken while the value was 5, so the later 6 must not show: 5 + 1 * 10 = 15.
    EXPECT_EQ(ArrayQuarnUtility::Convert(clones, valuePlusIndex), (Ints{0, 15}));

    std::vector<AnyValue> texts = ArrayQuarnUtility::CreateFullElements(TypeOf<std::string>(), 2);
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_NE(&texts[0].Get<std::string>(), &texts[1].Get<std::string>());
}

} // namespace
} // namespace Quarn
