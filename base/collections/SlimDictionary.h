#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "base/collections/Elements.h"
#include "base/collections/SlotIterator.h"

namespace Quarn {

/// What a walk over a dictionary yields: `for (auto& [key, value] : dictionary)`. Never write to the key.
template <class TKey, class TValue>
struct KeyValuePair {
    TKey Key{};
    TValue Value{};

    bool operator==(const KeyValuePair&) const = default;
};

namespace Detail {

/// The error text for a bucket chain that runs in a circle, which only unsynchronised use can bring about.
template <class TKey>
inline constexpr const char* CIRCULAR_CHAIN_TEXT = "looping forever";

/// Out of line, so that a look-up is small enough to be inlined.
[[noreturn]] void ThrowBrokenChain(const char* text);

} // namespace Detail

/// The general map. Its order never depends on hash codes, so the battle may rely on it: an entry keeps its slot until
/// it is removed, walks go in slot order, and a new entry takes the slot that was freed last, else the next fresh one.
///
/// Adding a present key replaces its value, and `[]` throws for an absent key: it never adds. Keys are hashed by
/// `HashCodeOf` and compared by `TComparer`; string keys are looked up by `string_view`. An empty dictionary owns no
/// memory. References and pointers to values last until the dictionary grows or is cleared, so copy a value before
/// running code that may add entries.
template <class TKey, class TValue, class TComparer = DefaultEquality>
class SlimDictionary {
public:
    using key_type = TKey;
    using mapped_type = TValue;
    using value_type = KeyValuePair<TKey, TValue>;
    using iterator = Detail::SlotIterator<SlimDictionary, value_type>;
    using const_iterator = Detail::SlotIterator<const SlimDictionary, const value_type>;
    using KeyView = std::conditional_t<std::is_same_v<TKey, std::string>, std::string_view, const TKey&>;

    /// One pass in slot order that may remove the entry under it: `for (auto it = d.GetIterator(); it.Next();)`.
    ///
    /// The dictionary may change during the pass. The pass visits at most as many entries as there were at its start,
    /// none that was removed before its turn, and none that was added behind its position.
    class Iterator {
    public:
        explicit Iterator(SlimDictionary& dictionary) : mDictionary(&dictionary), mBound(dictionary.Count()) {}

        bool Next() {
            const int used = mDictionary->UsedSlots();
            for (++mIndex; mIndex < used && !mDictionary->IsLive(mIndex); ++mIndex) {
                ++mBound;
            }
            return mIndex < mBound && mIndex < used;
        }

        /// A copy, since removing the entry or adding others would take a reference away.
        TKey Key() const { return mDictionary->AtSlot(mIndex).Key; }
        TValue& Value() const { return mDictionary->AtSlot(mIndex).Value; }

        /// Does nothing when the slot has been vacated in the meantime.
        void RemoveSelf() {
            if (mIndex < mDictionary->UsedSlots() && mDictionary->IsLive(mIndex)) {
                mDictionary->RemoveSlot(mIndex);
            }
        }

        std::string ToString() const { return PairText(Key(), Value()); }

    private:
        SlimDictionary* mDictionary;
        int mIndex = -1;
        int mBound;
    };

    SlimDictionary() = default;
    explicit SlimDictionary(TComparer comparer) : mComparer(std::move(comparer)) {}

    explicit SlimDictionary(int capacity, TComparer comparer = {}) : mComparer(std::move(comparer)) {
        Resize(capacity);
    }

    SlimDictionary(std::initializer_list<value_type> pairs) {
        for (const value_type& pair : pairs) {
            Add(pair.Key, pair.Value);
        }
    }

    /// A copy has every entry in the same slot, and reuses free slots in the same order.
    SlimDictionary(const SlimDictionary& source, TComparer comparer) : mComparer(std::move(comparer)) {
        if (source.mCount > 0) {
            mEntries.reserve(source.mBuckets.size());
            mEntries.assign(source.mEntries.begin(), source.mEntries.end());
            mBuckets = source.mBuckets;
            mCount = source.mCount;
            mFreeList = source.mFreeList;
        }
    }

    SlimDictionary(const SlimDictionary& source) : SlimDictionary(source, source.mComparer) {}
    SlimDictionary(SlimDictionary&& source) noexcept : mComparer(source.mComparer) { SwapStorage(source); }
    ~SlimDictionary() = default;

    SlimDictionary& operator=(const SlimDictionary& source) { return *this = SlimDictionary(source); }

    SlimDictionary& operator=(SlimDictionary&& source) noexcept {
        SlimDictionary taken(std::move(source));
        mComparer = taken.mComparer;
        SwapStorage(taken);
        return *this;
    }

    int Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    /// The number of slots: 0 without storage, else a power of two.
    int Capacity() const { return static_cast<int>(mBuckets.size()); }

    /// Throws a `KeyNotFoundError` with the key's text for an absent key.
    TValue& operator[](KeyView key) { return AtSlot(RequireSlot(key)).Value; }
    const TValue& operator[](KeyView key) const { return AtSlot(RequireSlot(key)).Value; }

    /// The value of `key`, or null.
    TValue* Find(KeyView key) { return const_cast<TValue*>(std::as_const(*this).Find(key)); }

    const TValue* Find(KeyView key) const {
        const int slot = GetEntryIndex(key);
        return slot < 0 ? nullptr : &AtSlot(slot).Value;
    }

    bool ContainsKey(KeyView key) const { return GetEntryIndex(key) != NONE; }

    /// Copies the value out, or the default value when the key is absent.
    bool TryGetValue(KeyView key, TValue& value) const {
        const TValue* found = Find(key);
        value = found != nullptr ? *found : TValue();
        return found != nullptr;
    }

    /// The slot of `key`, or -1.
    int GetEntryIndex(KeyView key) const { return FindSlot(key, Hash(key)); }
    TValue& GetEntryValue(int index) { return AtSlot(index).Value; }
    const TValue& GetEntryValue(int index) const { return AtSlot(index).Value; }
    void SetEntryValue(int index, TValue value) { AtSlot(index).Value = std::move(value); }

    /// Of the lowest live slot. These throw an `IndexError` when the dictionary is empty.
    const TKey& GetFirstKey() const { return First().Key; }
    const TValue& GetFirstValue() const { return First().Value; }
    TValue& GetFirstValue() { return const_cast<TValue&>(First().Value); }

    /// The value of `key`, which is added with the default value if it is absent.
    TValue& GetOrAddValueRef(KeyView key) {
        const uint32_t hash = Hash(key);
        const int slot = FindSlot(key, hash);
        return slot != NONE ? AtSlot(slot).Value : AddKey(TKey(key), hash);
    }

    /// Inserts or replaces, and returns the stored value.
    TValue& Add(KeyView key, TValue value) {
        TValue& stored = GetOrAddValueRef(key);
        stored = std::move(value);
        return stored;
    }

    /// The key and the value are destroyed last, so their destructors may use the dictionary.
    bool Remove(KeyView key) {
        const int slot = GetEntryIndex(key);
        if (slot != NONE) {
            RemoveSlot(slot);
        }
        return slot != NONE;
    }

    /// Moves a value to another key. False, with nothing changed, when `oldKey` is absent, or when `newKey` is present
    /// and may not be overridden.
    bool ChangeKey(KeyView oldKey, KeyView newKey, bool isOverride) {
        const int oldSlot = GetEntryIndex(oldKey);
        const int newSlot = GetEntryIndex(newKey);
        if (oldSlot == NONE || (newSlot != NONE && !isOverride)) {
            return false;
        }
        if (oldSlot != newSlot) {
            TValue& target = GetOrAddValueRef(newKey);
            target = std::move(AtSlot(oldSlot).Value);
            RemoveSlot(oldSlot);
        }
        return true;
    }

    /// Drops the entries and the storage.
    void Clear() { SlimDictionary(mComparer).SwapStorage(*this); }

    void ResetToCapacity(int capacity) { SlimDictionary(capacity, mComparer).SwapStorage(*this); }

    /// Grows to at least `capacity` slots and packs the entries, in their order, into the lowest ones. False, with
    /// nothing changed, when there are that many slots already.
    bool TrySetCapacity(int capacity) {
        if (capacity <= Capacity() || capacity < MIN_CAPACITY) {
            return false;
        }
        SlimDictionary packed(capacity, mComparer);
        for (auto& [key, value] : *this) {
            const uint32_t hash = Hash(key);
            packed.AddKey(std::move(key), hash) = std::move(value);
        }
        SwapStorage(packed);
        return true;
    }

    /// Copies, in slot order.
    std::vector<TKey> Keys() const { return Collect(&value_type::Key); }
    std::vector<TValue> Values() const { return Collect(&value_type::Value); }

    void CopyTo(std::span<value_type> array, int arrayIndex = 0) const {
        Detail::CheckRoom(arrayIndex, mCount, array.size());
        for (const value_type& pair : *this) {
            array[arrayIndex++] = pair;
        }
    }

    Iterator GetIterator() { return Iterator(*this); }

    /// A range-for may remove entries, its current one included.
    iterator begin() { return iterator(*this); }
    iterator end() { return {}; }
    const_iterator begin() const { return const_iterator(*this); }
    const_iterator end() const { return {}; }
    size_t size() const { return static_cast<size_t>(mCount); }
    bool empty() const { return IsEmpty(); }

    /// The same keys with equal values, in whatever slots.
    friend bool operator==(const SlimDictionary& left, const SlimDictionary& right)
        requires std::equality_comparable<TValue>
    {
        for (const auto& [key, value] : left) {
            const TValue* other = right.Find(key);
            if (other == nullptr || !(*other == value)) {
                return false;
            }
        }
        return left.mCount == right.mCount;
    }

protected:
    static constexpr int NONE = -1;

    /// Slots that hold or have held an entry. They always come before the fresh ones.
    int UsedSlots() const { return static_cast<int>(mEntries.size()); }
    bool IsLive(int slot) const { return mEntries[slot].Next >= NONE; }
    value_type& AtSlot(int slot) { return mEntries[slot].Pair; }
    const value_type& AtSlot(int slot) const { return mEntries[slot].Pair; }

    /// The free slots in the order in which they will be reused.
    std::vector<int> FreeSlots() const {
        std::vector<int> slots;
        for (int slot = mFreeList; slot != NONE; slot = FreeLink(mEntries[slot].Next)) {
            slots.push_back(slot);
        }
        return slots;
    }

    /// Fills an empty dictionary slot for slot, and chains the entries by the keys' present hash codes. `freeSlots`
    /// are in the order of their reuse. Throws a `FormatError` where the two contradict each other.
    void Rebuild(std::vector<value_type> slots, std::span<const int> freeSlots) {
        Resize(static_cast<int>(slots.size()));
        mEntries.resize(slots.size());
        for (auto slot = freeSlots.rbegin(); slot != freeSlots.rend(); ++slot) {
            if (*slot < 0 || *slot >= UsedSlots() || !IsLive(*slot)) {
                throw FormatError("bad free slot:" + std::to_string(*slot));
            }
            mEntries[*slot].Next = FreeLink(std::exchange(mFreeList, *slot));
        }
        for (int slot = 0; slot < UsedSlots(); ++slot) {
            if (!IsLive(slot)) {
                continue;
            }
            if (ContainsKey(slots[slot].Key)) {
                throw FormatError("duplicate key:" + ElementText(slots[slot].Key));
            }
            AtSlot(slot) = std::move(slots[slot]);
            Link(slot, Hash(AtSlot(slot).Key));
            ++mCount;
        }
    }

private:
    friend iterator;
    friend const_iterator;

    static constexpr int MIN_CAPACITY = 2;

    struct Entry {
        value_type Pair;
        /// In a live slot, the next slot of its bucket or `NONE`. In a free slot, `FreeLink` of the next free one.
        int Next = NONE;
    };

    /// Maps a slot, or `NONE`, to a link below `NONE` and back again, so the link alone tells free slots from live.
    static constexpr int FreeLink(int slotOrLink) { return -3 - slotOrLink; }

    /// Through the view, so that a stored key and a sought one always hash alike.
    static uint32_t Hash(KeyView key) { return HashCodeOf(key); }
    size_t BucketOf(uint32_t hash) const { return hash & static_cast<uint32_t>(mBuckets.size() - 1); }

    int FindSlot(KeyView key, uint32_t hash) const {
        if (mBuckets.empty()) {
            return NONE;
        }
        int slot = mBuckets[BucketOf(hash)];
        for (int misses = 0; slot >= 0 && !mComparer(key, AtSlot(slot).Key); slot = mEntries[slot].Next) {
            CountMiss(misses);
        }
        return slot;
    }

    void CountMiss(int& misses) const {
        if (++misses > mCount) [[unlikely]] {
            Detail::ThrowBrokenChain(Detail::CIRCULAR_CHAIN_TEXT<TKey>);
        }
    }

    int RequireSlot(KeyView key) const {
        const int slot = GetEntryIndex(key);
        if (slot == NONE) [[unlikely]] {
            throw KeyNotFoundError(ElementText(key));
        }
        return slot;
    }

    const value_type& First() const {
        Detail::CheckIndex(0, mCount);
        return *begin();
    }

    /// The key comes by value: growth would take away one that lies in the storage.
    TValue& AddKey(TKey key, uint32_t hash) {
        int slot = mFreeList;
        if (slot != NONE) {
            mFreeList = FreeLink(mEntries[slot].Next);
        } else {
            slot = mCount;
            if (slot == Capacity()) {
                Resize(slot + 1);
            }
            mEntries.emplace_back();
        }
        AtSlot(slot).Key = std::move(key);
        Link(slot, hash);
        ++mCount;
        return AtSlot(slot).Value;
    }

    void Link(int slot, uint32_t hash) { mEntries[slot].Next = std::exchange(mBuckets[BucketOf(hash)], slot); }

    /// Only while no slot is free.
    void Resize(int capacity) {
        const auto length = static_cast<size_t>(Detail::CapacityFor(capacity, MIN_CAPACITY));
        mEntries.reserve(length);
        mBuckets = std::vector<int>(length, NONE);
        for (int slot = mCount - 1; slot >= 0; --slot) {
            Link(slot, Hash(AtSlot(slot).Key));
        }
    }

    void RemoveSlot(int slot) {
        Entry& entry = mEntries[slot];
        int* link = &mBuckets[BucketOf(Hash(entry.Pair.Key))];
        for (int misses = 0; *link != slot; link = &mEntries[*link].Next) {
            if (*link < 0) {
                Detail::ThrowBrokenChain("a key has changed its hash code");
            }
            CountMiss(misses);
        }
        *link = entry.Next;
        entry.Next = FreeLink(std::exchange(mFreeList, slot));
        --mCount;
        [[maybe_unused]] const value_type removed = std::exchange(entry.Pair, value_type());
    }

    void SwapStorage(SlimDictionary& other) noexcept {
        std::swap(mCount, other.mCount);
        std::swap(mFreeList, other.mFreeList);
        mBuckets.swap(other.mBuckets);
        mEntries.swap(other.mEntries);
    }

    template <class Member>
    std::vector<Member> Collect(Member value_type::*member) const {
        std::vector<Member> members;
        members.reserve(size());
        for (const value_type& pair : *this) {
            members.push_back(pair.*member);
        }
        return members;
    }

    int mCount = 0;
    /// The slot that was freed last.
    int mFreeList = NONE;
    /// The first slot of each bucket's chain.
    std::vector<int> mBuckets;
    /// The used slots, with room reserved for one per bucket.
    std::vector<Entry> mEntries;
    [[no_unique_address]] TComparer mComparer{};
};

} // namespace Quarn
