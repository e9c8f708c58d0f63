#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace Quarn::Detail {

/// The range-for iterator of containers whose slots may be vacant. It goes by slot number and asks its container anew
/// at every step, so the container may lose and gain elements while it is being walked.
///
/// The container lets it call `UsedSlots()`, `IsLive(slot)` and `AtSlot(slot)`.
template <class Container, class Element>
class SlotIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using difference_type = std::ptrdiff_t;
    using value_type = std::remove_const_t<Element>;
    using pointer = Element*;
    using reference = Element&;

    /// The end of any walk.
    SlotIterator() = default;
    explicit SlotIterator(Container& container) : mContainer(&container) { SeekFrom(0); }

    Element& operator*() const { return mContainer->AtSlot(mSlot); }
    Element* operator->() const { return &**this; }

    SlotIterator& operator++() {
        SeekFrom(mSlot + 1);
        return *this;
    }

    SlotIterator operator++(int) {
        const SlotIterator before = *this;
        ++*this;
        return before;
    }

    bool operator==(const SlotIterator& other) const { return mSlot == other.mSlot; }

private:
    static constexpr int END = -1;

    void SeekFrom(int slot) {
        const int used = mContainer->UsedSlots();
        while (slot < used && !mContainer->IsLive(slot)) {
            ++slot;
        }
        mSlot = slot < used ? slot : END;
    }

    Container* mContainer = nullptr;
    int mSlot = END;
};

} // namespace Quarn::Detail
