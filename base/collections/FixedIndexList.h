#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "base/collections/Elements.h"
#include "base/collections/SlotIterator.h"

namespace Quarn {

/// A list whose items keep the slot number that `Add` gave them for as long as they stay. A new item takes the slot
/// that was freed last. Walks and searches see the items alone, never an empty slot.
template <class T>
class FixedIndexList {
public:
    using value_type = T;
    using iterator = Detail::SlotIterator<FixedIndexList, T>;
    using const_iterator = Detail::SlotIterator<const FixedIndexList, const T>;

    /// A walk in slot order that numbers the items it has not been told to skip.
    class Iterator {
    public:
        explicit Iterator(FixedIndexList& list) : mList(&list) {}

        bool Next() {
            do {
                ++mSlot;
            } while (mSlot < mList->UsedSlots() && !mList->IsLive(mSlot));
            ++mElementIndex;
            return mSlot < mList->UsedSlots();
        }

        T& Current() const { return mList->AtSlot(mSlot); }
        int ElementIndex() const { return mElementIndex; }
        /// Leaves the current item out of the numbering.
        void Skip() { --mElementIndex; }

    private:
        FixedIndexList* mList;
        int mSlot = -1;
        int mElementIndex = -1;
    };

    explicit FixedIndexList(int capacity = 0) : mSlots(Detail::CapacityFor(capacity, 0)) {}

    int Count() const { return mCount; }
    int Capacity() const { return static_cast<int>(mSlots.size()); }

    /// Does not ask whether the slot holds an item, but throws an `IndexError` outside the storage.
    T& operator[](int slot) { return const_cast<T&>(std::as_const(*this)[slot]); }

    const T& operator[](int slot) const {
        Detail::CheckIndex(slot, Capacity());
        return AtSlot(slot);
    }

    /// Returns the item's slot.
    int Add(T item) {
        int slot = mCount;
        if (!mFrees.empty()) {
            slot = mFrees.back();
            mFrees.pop_back();
        } else if (slot == Capacity()) {
            mSlots.resize(Detail::CapacityFor(int64_t{slot} + 1, 1));
        }
        mSlots[slot] = {std::move(item), true};
        ++mCount;
        return slot;
    }

    /// Does nothing for an empty slot, which must not be freed twice.
    void RemoveAt(int slot) {
        Detail::CheckIndex(slot, Capacity());
        if (IsLive(slot)) {
            mFrees.push_back(slot);
            --mCount;
            mSlots[slot] = {};
        }
    }

    /// Of equal items, removes the one in the highest slot.
    bool Remove(const T& item) {
        const int slot = LastSlotOf(item);
        if (slot >= 0) {
            RemoveAt(slot);
        }
        return slot >= 0;
    }

    bool Contains(const T& item) const { return LastSlotOf(item) >= 0; }

    /// Keeps the storage.
    void Clear() {
        mCount = 0;
        mFrees.clear();
        for (Slot& slot : mSlots) {
            slot.IsLive = false;
            Detail::Vacate(slot.Item);
        }
    }

    std::vector<T> ToArray() const { return std::vector<T>(begin(), end()); }

    void CopyTo(std::span<T> array, int arrayIndex = 0) const {
        Detail::CheckRoom(arrayIndex, mCount, array.size());
        std::copy(begin(), end(), array.begin() + arrayIndex);
    }

    Iterator GetIterator() { return Iterator(*this); }

    /// A range-for may remove items, its current one included.
    iterator begin() { return iterator(*this); }
    iterator end() { return {}; }
    const_iterator begin() const { return const_iterator(*this); }
    const_iterator end() const { return {}; }

private:
    friend iterator;
    friend const_iterator;

    struct Slot {
        T Item{};
        bool IsLive = false;
    };

    int UsedSlots() const { return mCount + static_cast<int>(mFrees.size()); }
    bool IsLive(int slot) const { return mSlots[slot].IsLive; }
    T& AtSlot(int slot) { return mSlots[slot].Item; }
    const T& AtSlot(int slot) const { return mSlots[slot].Item; }

    int LastSlotOf(const T& item) const {
        int slot = UsedSlots() - 1;
        while (slot >= 0 && !(IsLive(slot) && AtSlot(slot) == item)) {
            --slot;
        }
        return slot;
    }

    std::vector<Slot> mSlots;
    /// The freed slots, the latest last.
    std::vector<int> mFrees;
    int mCount = 0;
};

} // namespace Quarn
