#pragma once

#include <algorithm>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Delegate.h"
#include "base/Errors.h"
#include "base/collections/Elements.h"
#include "base/collections/HSpan.h"

namespace Quarn {

/// A list on storage that its owner chooses: the heap, or a stack buffer for work that must not allocate. Its capacity
/// grows in powers of two from 8 and never shrinks.
///
/// A copy shares the storage but counts by itself, so keep a list in one place and pass it on by reference or as a
/// `std::span`, to which it converts. `ToArray` makes an independent copy.
template <class T>
class SlimList {
public:
    using value_type = T;
    /// Gives new storage of at least the capacity that it is asked for.
    using ResizeCallback = Delegate<HSpan<T>(int)>;

    static HSpan<T> DefaultResizeCallback(int capacity) { return HSpan<T>::Allocate(capacity); }

    /// Without storage until the first item, then on the heap.
    SlimList() = default;
    explicit SlimList(int capacity) : SlimList(DefaultResizeCallback(capacity), &DefaultResizeCallback) {}

    /// On the caller's buffer. Without a callback the list cannot outgrow it.
    explicit SlimList(const HSpan<T>& buffer, ResizeCallback onResizeCallback = {})
        : mBuffer(buffer), mOnResizeCallback(std::move(onResizeCallback)) {}

    int Count() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    int Capacity() const { return mBuffer.Length(); }
    /// Whether there is storage.
    bool IsValid() const { return !mBuffer.IsEmpty(); }
    /// The whole storage, of which the items are the first `Count` elements.
    const HSpan<T>& Buffer() const { return mBuffer; }
    std::span<T> Span() { return {data(), size()}; }
    std::span<const T> Span() const { return {data(), size()}; }

    /// Throws an `IndexError` outside the items.
    T& operator[](int index) { return At(index); }
    const T& operator[](int index) const { return At(index); }

    T& Add(T item) {
        if (mCount >= Capacity()) [[unlikely]] {
            GrowCapacity(Detail::CapacityFor(int64_t{Capacity()} + 1, MIN_CAPACITY));
        }
        T& stored = mBuffer[mCount++];
        stored = std::move(item);
        return stored;
    }

    void Insert(int index, T item) {
        Detail::CheckRoom(index, 0, size());
        Add(T());
        std::move_backward(begin() + index, end() - 1, end());
        mBuffer[index] = std::move(item);
    }

    void RemoveAt(int index) {
        [[maybe_unused]] const T removed = std::move(At(index));
        std::move(begin() + index + 1, end(), begin() + index);
        Detail::Vacate(mBuffer[--mCount]);
    }

    /// Removes the first equal item.
    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    /// The position of the first equal item, or -1.
    int IndexOf(const T& item) const { return Detail::IndexOf(Span(), item); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// Keeps the storage.
    void Clear() {
        while (mCount > 0) {
            Detail::Vacate(mBuffer[--mCount]);
        }
    }

    void CopyTo(std::span<T> array, int arrayIndex = 0) const {
        if (IsValid()) {
            mBuffer.CopyTo(0, array, arrayIndex, mCount);
        }
    }

    std::vector<T> ToArray() const { return std::vector<T>(begin(), end()); }

    /// Moves to new storage. Throws, with nothing changed, on a buffer that came without a callback.
    void GrowCapacity(int capacity) {
        capacity = std::max(capacity, MIN_CAPACITY);
        if (!mOnResizeCallback) {
            if (IsValid()) {
                throw Error("cannot resize size to:" + std::to_string(capacity));
            }
            mOnResizeCallback = &DefaultResizeCallback;
        }
        const HSpan<T> grown = mOnResizeCallback(capacity);
        Detail::AssertCopyRange(0, Capacity(), 0, grown.Length(), Capacity());
        // Copied where that is possible, since copies of the list still read the old storage.
        if constexpr (std::is_copy_assignable_v<T>) {
            std::copy(mBuffer.begin(), mBuffer.end(), grown.begin());
        } else {
            std::move(mBuffer.begin(), mBuffer.end(), grown.begin());
        }
        mBuffer = grown;
    }

    T* data() { return mBuffer.data(); }
    const T* data() const { return mBuffer.data(); }
    size_t size() const { return static_cast<size_t>(mCount); }
    bool empty() const { return IsEmpty(); }
    T* begin() { return data(); }
    T* end() { return data() + mCount; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + mCount; }

private:
    static constexpr int MIN_CAPACITY = 8;

    T& At(int index) const {
        Detail::CheckIndex(index, mCount);
        return mBuffer[index];
    }

    HSpan<T> mBuffer;
    ResizeCallback mOnResizeCallback;
    int mCount = 0;
};

} // namespace Quarn
