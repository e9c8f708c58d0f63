#pragma once

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

#include "base/collections/Elements.h"
#include "base/collections/SlotIterator.h"

namespace Quarn {

/// A stack of bounded depth that forgets its oldest entry when a new one arrives at full depth.
///
/// Every pushed entry gets the next running position, counted from 0. `[]` and `RemoveAt` take such a position, from
/// `BeginIndex` to `EndIndex`, and a range-for goes from the oldest entry to the top.
template <class T>
class CircleStack {
public:
    using value_type = T;
    using const_iterator = Detail::SlotIterator<const CircleStack, const T>;

    explicit CircleStack(int capacity) : mRing(static_cast<size_t>(capacity)) {}

    int Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    int Capacity() const { return static_cast<int>(mRing.size()); }
    /// The position of the oldest entry kept.
    int BeginIndex() const { return mEndIndex - mCount + 1; }
    /// The position of the top entry.
    int EndIndex() const { return mEndIndex; }
    int GetBufferIndex(int position) const { return mRing.empty() ? position : position % Capacity(); }

    T& operator[](int position) { return mRing[GetBufferIndex(position)].Value; }
    const T& operator[](int position) const { return mRing[GetBufferIndex(position)].Value; }

    /// A stack of depth 0 forgets the value at once.
    void Push(T value) {
        if (Capacity() > 0) {
            mCount = std::min(mCount + 1, Capacity());
            (*this)[++mEndIndex] = std::move(value);
        }
    }

    /// The default value when the stack is empty.
    T Pop() {
        if (IsEmpty()) {
            return T();
        }
        --mCount;
        return std::exchange((*this)[mEndIndex--], T());
    }

    /// The default value when the stack is empty.
    T Peek() const { return IsEmpty() ? T() : (*this)[mEndIndex]; }

    /// The entries above move down by one position.
    void RemoveAt(int position) {
        Detail::CheckIndex(position - BeginIndex(), mCount);
        for (; position < mEndIndex; ++position) {
            std::swap((*this)[position], (*this)[position + 1]);
        }
        Pop();
    }

    void Clear() {
        while (!IsEmpty()) {
            Pop();
        }
        mEndIndex = -1;
    }

    /// Keeps the newest entries that fit, at their positions.
    void SetCapacity(int capacity) {
        CircleStack resized(capacity);
        resized.mEndIndex = BeginIndex() - 1;
        for (int position = BeginIndex(); position <= mEndIndex; ++position) {
            resized.Push(std::move((*this)[position]));
        }
        std::swap(*this, resized);
    }

    void CopyTo(std::span<T> array, int index = 0) const {
        Detail::CheckRoom(index, mCount, array.size());
        std::copy(begin(), end(), array.begin() + index);
    }

    const_iterator begin() const { return const_iterator(*this); }
    const_iterator end() const { return {}; }

private:
    friend const_iterator;

    /// Wrapped so that a stack of `bool` has real references too.
    struct Cell {
        T Value{};
    };

    int UsedSlots() const { return mCount; }
    static bool IsLive(int /*depth*/) { return true; }
    const T& AtSlot(int depth) const { return (*this)[BeginIndex() + depth]; }

    std::vector<Cell> mRing;
    int mEndIndex = -1;
    int mCount = 0;
};

} // namespace Quarn
