#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/collections/SlimList.h"

namespace Quarn {

/// Values in ascending order of priority; those of equal priority stay in the order in which they were added. `TLess`
/// says whether one priority comes before another. Storage and copies behave as those of `SlimList`.
template <class TValue, class TPriority, class TLess = std::less<>>
class SlimPriorityList {
public:
    struct Element {
        TValue Value{};
        TPriority Priority{};

        std::string ToString() const { return PairText(Value, Priority); }
    };

    using value_type = Element;
    using ResizeCallback = typename SlimList<Element>::ResizeCallback;

    SlimPriorityList() = default;

    /// On the caller's buffer until that is full, then on the heap.
    explicit SlimPriorityList(const HSpan<Element>& buffer, TLess less = {})
        : SlimPriorityList(buffer, &SlimList<Element>::DefaultResizeCallback, std::move(less)) {}

    /// Without a callback the list cannot outgrow the buffer.
    SlimPriorityList(const HSpan<Element>& buffer, ResizeCallback onResizeCallback, TLess less)
        : mElements(buffer, std::move(onResizeCallback)), mLess(std::move(less)) {}

    int Count() const { return mElements.Count(); }
    bool IsEmpty() const { return mElements.IsEmpty(); }
    int Capacity() const { return mElements.Capacity(); }
    const HSpan<Element>& Buffer() const { return mElements.Buffer(); }
    std::span<const Element> Span() const { return mElements.Span(); }

    /// Position 0 has the lowest priority.
    TValue& operator[](int index) { return mElements[index].Value; }
    const TValue& operator[](int index) const { return mElements[index].Value; }

    void Add(TValue value, TPriority priority) { Add({std::move(value), std::move(priority)}); }

    void Add(Element item) {
        int position = Count();
        while (position > 0 && mLess(item.Priority, mElements[position - 1].Priority)) {
            --position;
        }
        mElements.Insert(position, std::move(item));
    }

    void RemoveAt(int index) { mElements.RemoveAt(index); }
    void Clear() { mElements.Clear(); }

    /// The position of the first equal value, or -1.
    int IndexOf(const TValue& value) const {
        const auto found = std::find_if(begin(), end(), [&](const Element& item) { return item.Value == value; });
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    bool Contains(const TValue& value) const { return IndexOf(value) >= 0; }

    bool Remove(const TValue& value) {
        const int index = IndexOf(value);
        if (index >= 0) {
            RemoveAt(index);
        }
        return index >= 0;
    }

    std::vector<Element> ToArray() const { return mElements.ToArray(); }
    void CopyTo(std::span<Element> array, int arrayIndex = 0) const { mElements.CopyTo(array, arrayIndex); }
    void GrowCapacity(int capacity) { mElements.GrowCapacity(capacity); }

    size_t size() const { return mElements.size(); }
    bool empty() const { return IsEmpty(); }
    const Element* begin() const { return mElements.begin(); }
    const Element* end() const { return mElements.end(); }

private:
    SlimList<Element> mElements;
    [[no_unique_address]] TLess mLess{};
};

} // namespace Quarn
