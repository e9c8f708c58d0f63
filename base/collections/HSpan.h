#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Errors.h"
#include "base/collections/Elements.h"

namespace Quarn {

namespace Detail {

/// Throws an `AssertionError` unless `count` elements fit into both views.
void AssertCopyRange(int fromIndex, int fromLength, int destIndex, int destLength, int count);

} // namespace Detail

/// A view of a run of elements that may be stored. It either shares the ownership of a heap array, which then lives as
/// long as any view of it, or looks at memory that must outlive it, such as a stack buffer.
///
/// It is a contiguous range, so it converts to `std::span`. Like a span, a constant view lets its elements be written.
template <class T>
class HSpan {
public:
    using value_type = T;

    HSpan() = default;
    HSpan(T* pointer, int length) : mPointer(pointer), mLength(length) {}
    HSpan(std::span<T> span) : HSpan(span.empty() ? nullptr : span.data(), static_cast<int>(span.size())) {}

    /// Over the memory of a built-in array, a `std::array` or a vector.
    template <class Memory>
        requires(!std::same_as<Memory, HSpan> && std::convertible_to<Memory&, std::span<T>>)
    HSpan(Memory& memory) : HSpan(std::span<T>(memory)) {}

    /// Shares a whole heap array.
    HSpan(std::shared_ptr<T[]> array, int arrayLength)
        : mPointer(array.get()), mLength(arrayLength), mArrayLength(arrayLength), mArray(std::move(array)) {}

    /// Shares a part of a heap array. Where that is missing or has no element, the view has no storage.
    HSpan(std::shared_ptr<T[]> array, int arrayLength, int start, int length)
        : mLength(length), mArrayLength(arrayLength), mArray(std::move(array)) {
        if (mArray != nullptr && arrayLength > 0) {
            Detail::CheckIndex(start, arrayLength);
            mPointer = mArray.get() + start;
        }
    }

    // Declared so that a move copies: a view that had given its share away would dangle.
    HSpan(const HSpan&) = default;
    HSpan& operator=(const HSpan&) = default;
    ~HSpan() = default;

    /// A view of a new heap array of default values.
    static HSpan Allocate(int length) { return {std::shared_ptr<T[]>(new T[length]()), length}; }

    int Length() const { return mLength; }
    /// True when there is no storage, which a view of no elements of an existing array does have.
    bool IsEmpty() const { return mPointer == nullptr; }
    T* Pointer() const { return mPointer; }
    T* GetPinnableReference() const { return mPointer; }
    std::span<T> Span() const { return {data(), size()}; }

    /// Unchecked.
    T& operator[](int index) const { return mPointer[index]; }

    HSpan Slice(int fromIndex) const { return Slice(fromIndex, mLength - fromIndex); }

    HSpan Slice(int fromIndex, int length) const {
        if (fromIndex < 0 || length < 0 || length > mLength - fromIndex) {
            throw AssertionError("overflow");
        }
        HSpan slice = *this;
        slice.mPointer = IsEmpty() ? nullptr : mPointer + fromIndex;
        slice.mLength = length;
        return slice;
    }

    /// The two ranges may overlap.
    void CopyTo(int fromIndex, const HSpan& dest, int destIndex, int count) const {
        Detail::AssertCopyRange(fromIndex, mLength, destIndex, dest.mLength, count);
        T* const from = mPointer + fromIndex;
        T* const to = dest.mPointer + destIndex;
        if (std::less<T*>{}(to, from)) {
            std::copy(from, from + count, to);
        } else if (to != from) {
            std::copy_backward(from, from + count, to + count);
        }
    }

    void CopyTo(const HSpan& dest, int count) const { CopyTo(0, dest, 0, count); }

    /// Takes exactly an `HSpan`, so that arrays and vectors go to the overload for spans.
    void CopyTo(const std::same_as<HSpan> auto& dest) const { CopyTo(dest, mLength); }

    void CopyTo(std::span<T> dest) const {
        if (dest.size() < size()) {
            throw Error("overflow");
        }
        CopyTo(HSpan(dest), static_cast<int>(size()));
    }

    std::vector<T> ToArray() const { return std::vector<T>(begin(), end()); }

    /// The whole heap array, whatever part of it is in view. Asserts that there is one.
    std::span<T> UnsafeGetRawArray() const {
        if (mArray == nullptr) {
            throw AssertionError("assertion failed");
        }
        return {mArray.get(), static_cast<size_t>(mArrayLength)};
    }

    std::string ToString() const { return "Length:" + std::to_string(mLength); }

    T* data() const { return mPointer; }
    size_t size() const { return IsEmpty() ? 0 : static_cast<size_t>(mLength); }
    T* begin() const { return mPointer; }
    T* end() const { return mPointer + size(); }

private:
    T* mPointer = nullptr;
    int mLength = 0;
    int mArrayLength = 0;
    std::shared_ptr<T[]> mArray;
};

} // namespace Quarn
