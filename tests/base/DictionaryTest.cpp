/*
 * Tests the dictionary whose entries lie in numbered slots, and its variant keyed by type. Most
 * cases follow from two rules: a freed slot is reused before a new one is opened, the last freed
 * first, and a pass walks the slots in order. That decides the order of `Keys`, what a pass sees
 * when its action edits the dictionary, and what a copy or a rebuild changes.
 */
#include <algorithm>
#include <array>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "base/Delegate.h"
#include "base/collections/SlimDictionary.h"
#include "base/collections/TypeDictionary.h"
#include "tests/support/ErrorText.h"

namespace Quarn {
namespace {

using Testing::ErrorText;
using Numbers = SlimDictionary<int, int>;
using Ints = std::vector<int>;

/// Keys that share a few buckets, so that chains are long.
struct CollidingKey {
    int Id = 0;

    // Only the hashes 0, -1 and -2 occur for ids from 0 up, so negative hashes are covered too.
    int GetHashCode() const { return -(Id % 3); }
    bool operator==(const CollidingKey&) const = default;
};

// Each value is ten times its key, which shows later whether a value moved with its entry.
Numbers WithKeys(const Ints& keys) {
    Numbers numbers;
    for (const int key : keys) {
        numbers.Add(key, key * 10);
    }
    return numbers;
}

template <class Action>
Ints VisitedKeys(Numbers& numbers, Action action) {
    Ints visited;
    for (auto pass = numbers.GetIterator(); pass.Next();) {
        // The key is noted before the action runs, since the action may remove the entry.
        visited.push_back(pass.Key());
        action(pass);
    }
    return visited;
}

TEST(SlimDictionary, StorageDoublesFromTwoAndGoesWithClear) {
    Numbers numbers;
    EXPECT_EQ(numbers.Capacity(), 0);
    // The capacities after one to five additions: a full store doubles at the third and the fifth.
    for (const int capacity : {2, 2, 4, 4, 8}) {
        numbers.Add(numbers.Count(), 0);
        EXPECT_EQ(numbers.Capacity(), capacity);
    }
    // Empties the dictionary but keeps the smallest storage, while `Clear` goes back to none.
    numbers.ResetToCapacity(0);
    EXPECT_EQ(numbers.Capacity(), 2);
    EXPECT_FALSE(numbers.ContainsKey(0));
    numbers.Clear();
    EXPECT_EQ(numbers.Capacity(), 0);
    EXPECT_EQ(Numbers(3).Capacity(), 4);
    EXPECT_EQ(Numbers(-5).Capacity(), 2);
    // Rounding up to a power of two would need 2^31, which an `int` cannot hold.
    EXPECT_THROW(Numbers((1 << 30) + 1), InvalidOperationError);
}

TEST(SlimDictionary, RandomEditsOfCollidingKeysKeepSlotsAndReuseTheLastFreed) {
    constexpr int VACANT = -1;
    SlimDictionary<CollidingKey, int> dictionary;
    // A model of the expected layout: the id in each slot, or `VACANT`, with `freed` as a stack of
    // the vacant slots.
    Ints slots;
    Ints freed;
    std::mt19937 random(1);
    for (int step = 0; step < 2000; ++step) {
        const int id = static_cast<int>(random() % 40);
        auto slot = std::ranges::find(slots, id);
        if (random() % 2 == 0) {
            ASSERT_EQ(dictionary.Remove({id}), slot != slots.end());
            if (slot != slots.end()) {
                *slot = VACANT;
                freed.push_back(static_cast<int>(slot - slots.begin()));
            }
        } else {
            // Adding a key that is present replaces its value and leaves its slot alone, so the
            // model changes only for an absent one.
            dictionary.Add({id}, step);
            ASSERT_EQ(dictionary[{id}], step);
            if (slot == slots.end() && freed.empty()) {
                slots.push_back(id);
            } else if (slot == slots.end()) {
                // The slot freed last is filled first; a new slot is opened only when none is
                // vacant.
                slots[freed.back()] = id;
                freed.pop_back();
            }
        }
        ASSERT_EQ(dictionary.size(), slots.size() - freed.size());
        for (int index = 0; index < std::ssize(slots); ++index) {
            // A vacant slot asks for the id -1, which is never added, and so expects -1 for
            // absent.
            ASSERT_EQ(dictionary.GetEntryIndex({slots[index]}), slots[index] == VACANT ? -1 : index);
        }
    }
}

TEST(SlimDictionary, AnAbsentKeyIsNeverAddedByALookUp) {
    Numbers numbers;
    int value = 5;
    EXPECT_FALSE(numbers.TryGetValue(42, value));
    // A miss overwrites the caller's value with the default instead of leaving the 5.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(numbers.Find(42), nullptr);
    EXPECT_EQ(ErrorText([&] { numbers[42]; }), "42");
    EXPECT_THROW(numbers.GetFirstValue(), IndexError);
    EXPECT_TRUE(numbers.IsEmpty());
}

TEST(SlimDictionary, APassMayRemoveEveryEntryItVisits) {
    Numbers numbers = WithKeys({1, 2, 3, 4});
    numbers.Remove(1);
    EXPECT_EQ(numbers.GetFirstKey(), 2);
    const auto removeTwice = [](Numbers::Iterator& pass) {
        pass.RemoveSelf();
        // The second call must do nothing, neither fail nor take the next entry.
        pass.RemoveSelf();
    };
    EXPECT_EQ(VisitedKeys(numbers, removeTwice), (Ints{2, 3, 4}));
    EXPECT_EQ(numbers.Count(), 0);
    EXPECT_EQ(numbers.GetOrAddValueRef(9), 0);
    // Key 4 was in slot 3 and was removed last, so 9 goes there.
    EXPECT_EQ(numbers.GetEntryIndex(9), 3);
}

TEST(SlimDictionary, APassSeesNeitherRemovedNorNewEntries) {
    Numbers numbers = WithKeys({1, 2, 3});
    // The visit of 1 removes 3 ahead of the pass; the visit of 2 removes nothing.
    EXPECT_EQ(VisitedKeys(numbers, [&](auto&) { numbers.Remove(3); }), (Ints{1, 2}));

    const auto replace = [&](Numbers::Iterator& pass) {
        const int key = pass.Key();
        pass.RemoveSelf();
        // The new key takes the slot just freed, which the pass has already left: 11 goes to slot
        // 0 and 12 to slot 1.
        numbers.Add(key + 10, 0);
    };
    EXPECT_EQ(VisitedKeys(numbers, replace), (Ints{1, 2}));

    numbers = WithKeys({1, 2});
    // Here the new keys go to slots 2 and 3, past the end that the pass had at its start. The next
    // pass does see them.
    EXPECT_EQ(VisitedKeys(numbers, [&](auto& pass) { numbers.Add(pass.Key() + 10, 0); }), (Ints{1, 2}));
    EXPECT_EQ(VisitedKeys(numbers, [](auto& pass) { EXPECT_TRUE(pass.Key() != 1 || pass.ToString() == "{1:10}"); }),
              (Ints{1, 2, 11, 12}));
    EXPECT_EQ(VisitedKeys(numbers, [&](auto&) { numbers.Clear(); }), (Ints{1}));
}

TEST(SlimDictionary, ARangeForWritesValuesAndMayRemoveEntries) {
    Numbers numbers = WithKeys({1, 2, 3});
    // `value` refers to the stored value, so the increments last: 10 and 30 become 11 and 31, and
    // 21 goes with its key.
    for (auto& [key, value] : numbers) {
        ++value;
        if (key == 2) {
            numbers.Remove(key);
        }
    }
    EXPECT_EQ(numbers.Values(), (Ints{11, 31}));

    std::array<Numbers::value_type, 3> pairs{};
    numbers.CopyTo(pairs, 1);
    EXPECT_EQ(pairs[2], (Numbers::value_type{3, 31}));
    // Two pairs from index 2 do not fit into an array of three.
    EXPECT_THROW(numbers.CopyTo(pairs, 2), IndexError);
}

TEST(SlimDictionary, ACopyKeepsTheGapsAndALargerCapacityClosesThem) {
    Numbers numbers = WithKeys({1, 2, 3, 4});
    numbers.Remove(2);
    Numbers copy = numbers;
    EXPECT_EQ(copy, numbers);
    copy.Add(5, 0);
    // The copy has taken over the vacant slot 1 as well, so 5 lands between 1 and 3.
    EXPECT_EQ(copy.Keys(), (Ints{1, 5, 3, 4}));
    EXPECT_NE(numbers, copy);

    // The capacity is 4 already. Asking for 5 rebuilds the storage and closes the gap, so 5 is now
    // added at the end.
    EXPECT_FALSE(numbers.TrySetCapacity(4));
    EXPECT_TRUE(numbers.TrySetCapacity(5));
    numbers.Add(5, 0);
    EXPECT_EQ(numbers.Keys(), (Ints{1, 3, 4, 5}));
    // The two hold the same entries in a different order, which equality ignores.
    EXPECT_EQ(numbers, copy);
}

TEST(SlimDictionary, ChangeKeyOverridesOnlyWhenAllowed) {
    Numbers numbers = WithKeys({1, 2});
    EXPECT_FALSE(numbers.ChangeKey(7, 8, true));
    EXPECT_FALSE(numbers.ChangeKey(1, 2, false));
    // Renaming a key to itself succeeds and changes nothing.
    EXPECT_TRUE(numbers.ChangeKey(1, 1, true));
    EXPECT_EQ(numbers, WithKeys({1, 2}));

    EXPECT_TRUE(numbers.ChangeKey(1, 3, false));
    // Key 3 comes after 2, so the renamed entry does not stay in the slot of key 1.
    EXPECT_EQ(numbers.Keys(), (Ints{2, 3}));
    // The moved value 10 replaces the 20 that key 2 had.
    EXPECT_TRUE(numbers.ChangeKey(3, 2, true));
    EXPECT_EQ(numbers, (Numbers{{2, 10}}));
}

TEST(SlimDictionary, AKeyMayLieInTheStorageThatItsAdditionReplaces) {
    SlimDictionary<std::string, std::string> links{{"a", "b"}, {"b", "c"}};
    // Both arguments refer to strings inside the dictionary, so they must still be readable while
    // the addition makes room for a third entry.
    links.Add(links["b"], links["a"]);
    EXPECT_EQ(links[std::string_view("c")], "b");
}

TEST(SlimDictionary, TheDestructorOfARemovedValueMayUseTheDictionary) {
    using Callback = Delegate<void()>;
    struct Owned {
        SlimDictionary<Callback, std::unique_ptr<Owned>>* Home;
        int* SeenCount;

        void Run() {}
        // Runs in the middle of a removal and reads the dictionary, whose count must already be
        // without the entry.
        ~Owned() { *SeenCount = Home->Count(); }
    };
    int seenCount = -1;
    SlimDictionary<Callback, std::unique_ptr<Owned>> owners;
    for (int index = 0; index < 3; ++index) {
        auto owned = std::make_unique<Owned>();
        owned->Home = &owners;
        owned->SeenCount = &seenCount;
        const Callback key(owned.get(), &Owned::Run);
        owners.Add(key, std::move(owned));
    }
    EXPECT_TRUE(owners.Remove({owners.GetFirstValue().get(), &Owned::Run}));
    EXPECT_EQ(seenCount, 2);
    owners.Clear();
    // The count is zero by the time the last value is destroyed.
    EXPECT_EQ(seenCount, 0);
}

TEST(TypeDictionary, TheFirstEntryIsTheEarliestTypeStillThere) {
    TypeDictionary<int> types;
    EXPECT_FALSE(types.GetFirstKey());
    types.GetOrAddValueRef<float>() = 1;
    types.GetOrAddValueRef<CollidingKey>() = 2;
    types.GetOrAddValueRef(typeid(char)) = 3;
    // Asking again for a known type gives the same entry rather than a new one.
    EXPECT_EQ(&types.GetOrAddValueRef<float>(), &types.GetFirstValue());

    EXPECT_TRUE(types.Remove(typeid(float)));
    EXPECT_TRUE(types.GetFirstKey() == TypeKey(typeid(CollidingKey)));
    Ints values;
    for (const auto& [type, value] : types) {
        values.push_back(value);
    }
    EXPECT_EQ(values, (Ints{2, 3}));
}

TEST(TypeDictionary, ErrorsNameTheTypeOrTheArgument) {
    TypeDictionary<int> types;
    // Looking up a null key is a plain miss; only adding one is an error, which names the
    // argument.
    EXPECT_FALSE(types.ContainsKey(nullptr));
    EXPECT_EQ(ErrorText([&] { types[typeid(float)]; }), "float");
    EXPECT_EQ(ErrorText([&] { types.GetOrAddValueRef(nullptr); }), "key");
    EXPECT_EQ(ErrorText([] { TypeDictionary<int>(-1); }), "capacity");
}

} // namespace
} // namespace Quarn
