#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "base/Errors.h"
#include "base/collections/Elements.h"

namespace Quarn {

/// A hash set that never allocates: it works in zero-filled storage that the caller provides and that outlives it.
///
///     StackHashSet<uint32_t>::Storage<256> storage;
///     StackHashSet<uint32_t> uids(storage);
///
/// Slots are numbered from 1, which makes zero-filled storage an empty set. Copies share the storage, so only one of
/// them may add or remove.
template <class T, class TComparer = DefaultEquality>
class StackHashSet {
public:
    struct Entry {
        /// The next slot of the same bucket, or of the free list; 0 at the end.
        uint16_t NextIndex = 0;
        T Value{};

        std::string ToString() const { return ElementText(Value) + "|" + std::to_string(NextIndex); }
    };

    template <size_t Capacity>
    struct Storage {
        std::array<uint16_t, Capacity> Buckets{};
        std::array<Entry, Capacity> Entries{};
    };

    /// Needs at least as many buckets as entries, and uses at most 65535 of either.
    StackHashSet(std::span<uint16_t> buckets, std::span<Entry> buffer, TComparer comparer = {})
        : mEntries(buffer.first(std::min(buffer.size(), MAX_SLOTS))),
          mBuckets(buckets),
          mComparer(std::move(comparer)) {
        if (mBuckets.size() < mEntries.size()) {
            throw ArgumentError("fewer buckets than entries");
        }
    }

    template <size_t Capacity>
    explicit StackHashSet(Storage<Capacity>& storage, TComparer comparer = {})
        : StackHashSet(storage.Buckets, storage.Entries, std::move(comparer)) {}

    /// The number of slots that have been used: the number of elements, as long as none has been removed.
    int Length() const { return mLength; }
    /// The used slots: the elements in the order of their addition, as long as none has been removed.
    std::span<const Entry> Span() const { return mEntries.first(mLength); }

    /// False when an equal element is present. Throws an `IndexError`, with nothing changed, when the set is full.
    bool Add(T value) {
        if (Contains(value)) {
            return false;
        }
        const uint16_t slot = TakeSlot();
        const uint16_t next = std::exchange(BucketOf(value), slot);
        At(slot) = {next, std::move(value)};
        return true;
    }

    bool Contains(const T& value) const { return FindLink(value) != nullptr; }

    bool Remove(const T& value) {
        uint16_t* link = FindLink(value);
        if (link == nullptr) {
            return false;
        }
        const uint16_t slot = *link;
        *link = At(slot).NextIndex;
        At(slot) = {std::exchange(mFreeIndex, slot), T()};
        return true;
    }

    int HashToIndex(uint32_t hash) const { return static_cast<int>(hash % mEntries.size()); }

private:
    static constexpr size_t MAX_SLOTS = std::numeric_limits<uint16_t>::max();

    Entry& At(uint16_t slot) const { return mEntries[slot - 1]; }
    uint16_t& BucketOf(const T& value) const { return mBuckets[HashToIndex(HashCodeOf(value))]; }

    /// The bucket or chain link that names the slot of `value`, or null.
    uint16_t* FindLink(const T& value) const {
        if (mEntries.empty()) {
            return nullptr;
        }
        for (uint16_t* link = &BucketOf(value); *link != 0; link = &At(*link).NextIndex) {
            if (mComparer(At(*link).Value, value)) {
                return link;
            }
        }
        return nullptr;
    }

    uint16_t TakeSlot() {
        if (mFreeIndex != 0) {
            return std::exchange(mFreeIndex, At(mFreeIndex).NextIndex);
        }
        Detail::CheckIndex(mLength, static_cast<int>(mEntries.size()));
        return ++mLength;
    }

    uint16_t mLength = 0;
    /// The slot that was freed last, or 0.
    uint16_t mFreeIndex = 0;
    std::span<Entry> mEntries;
    std::span<uint16_t> mBuckets;
    [[no_unique_address]] TComparer mComparer;
};

} // namespace Quarn
