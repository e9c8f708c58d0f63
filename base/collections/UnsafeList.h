#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>

#include "base/collections/Elements.h"

namespace Quarn {

/// A list of plain values with unchecked access, on heap storage of its own or on a caller's buffer, which it neither
/// outgrows nor frees. It converts to `std::span`.
template <class T>
class UnsafeList {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    using value_type = T;

    UnsafeList() = default;
    explicit UnsafeList(int capacity) { Reallocate(capacity); }
    UnsafeList(T* buffer, int count) : mStorage(buffer, static_cast<size_t>(count)) {}

    UnsafeList(const UnsafeList&) = delete;
    UnsafeList& operator=(const UnsafeList&) = delete;
    UnsafeList(UnsafeList&& source) noexcept { *this = std::move(source); }
    ~UnsafeList() = default;

    UnsafeList& operator=(UnsafeList&& source) noexcept {
        mHeap = std::move(source.mHeap);
        mStorage = std::exchange(source.mStorage, {});
        mCount = std::exchange(source.mCount, 0);
        return *this;
    }

    int Count() const { return mCount; }
    int Capacity() const { return static_cast<int>(mStorage.size()); }

    T operator[](int index) const { return mStorage[index]; }
    T& GetRef(int index) { return mStorage[index]; }
    void Set(int index, T value) { mStorage[index] = value; }

    /// On a caller's buffer that is full, throws an `IndexError` with the text "count/capacity".
    void Add(T item) { Insert(mCount, item); }

    void Insert(int index, T item) {
        Detail::CheckRoom(index, 0, size());
        if (mCount == Capacity()) {
            Grow();
        }
        ++mCount;
        std::copy_backward(begin() + index, end() - 1, end());
        mStorage[index] = item;
    }

    void RemoveAt(int index) {
        Detail::CheckIndex(index, mCount);
        std::copy(begin() + index + 1, end(), begin() + index);
        --mCount;
    }

    /// The position of the first equal item, or -1.
    int IndexOf(const T& item) const { return Detail::IndexOf(mStorage.first(size()), item); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    /// Keeps the storage.
    void Clear() { mCount = 0; }
    /// Lets go of the storage ahead of the destructor. The list is then like a new one.
    void Dispose() { *this = UnsafeList(); }

    void CopyTo(std::span<T> array, int arrayIndex = 0) const {
        Detail::CheckRoom(arrayIndex, mCount, array.size());
        std::copy(begin(), end(), array.begin() + arrayIndex);
    }

    size_t size() const { return static_cast<size_t>(mCount); }
    T* begin() { return mStorage.data(); }
    T* end() { return begin() + mCount; }
    const T* begin() const { return mStorage.data(); }
    const T* end() const { return begin() + mCount; }

private:
    static constexpr int MIN_CAPACITY = 4;

    void Grow() {
        const bool isCallersBuffer = mHeap == nullptr && !mStorage.empty();
        if (isCallersBuffer) {
            Detail::ThrowOutOfRange(mCount, Capacity());
        }
        Reallocate(Detail::CapacityFor(int64_t{mCount} + 1, MIN_CAPACITY));
    }

    void Reallocate(int capacity) {
        auto heap = std::make_unique_for_overwrite<T[]>(static_cast<size_t>(capacity));
        std::copy(begin(), end(), heap.get());
        mHeap = std::move(heap);
        mStorage = {mHeap.get(), static_cast<size_t>(capacity)};
    }

    std::unique_ptr<T[]> mHeap;
    /// All of `mHeap`, or the caller's buffer.
    std::span<T> mStorage;
    int mCount = 0;
};

} // namespace Quarn
