#pragma once

#include <algorithm>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/collections/Elements.h"

namespace Quarn {

class AnyValue;
struct TypeInfo;

/// A type whose `Clone()` makes a new object that copies it. Being a concept, it leaves a record a plain aggregate.
template <class T>
concept ICloneable = requires(const T& original) { original.Clone(); };

/// Edits and look-ups for the plain arrays in which configuration data is kept. Those that only read take any sized
/// range with `[]`. An index that an operation cannot work with gives an `IndexError`.
class ArrayQuarnUtility {
public:
    template <class T>
    static void Add(std::vector<T>& array, std::type_identity_t<T> value) {
        array.push_back(std::move(value));
    }

    /// An index beyond the end leaves a gap of default values.
    template <class T>
    static void Insert(std::vector<T>& array, std::type_identity_t<T> value, int index) {
        if (index > Length(array)) {
            array.resize(index);
        }
        Detail::CheckRoom(index, 0, array.size());
        array.insert(array.begin() + index, std::move(value));
    }

    template <class T>
    static void RemoveAt(std::vector<T>& array, int index) {
        Detail::CheckIndex(index, Length(array));
        array.erase(array.begin() + index);
    }

    /// Removes the first equal element.
    template <class T>
    static bool Remove(std::vector<T>& array, const std::type_identity_t<T>& value) {
        const int index = Detail::IndexOf(array, value);
        if (index >= 0) {
            RemoveAt(array, index);
        }
        return index >= 0;
    }

    /// Moves one element, to the last place at most. The elements in between close the gap.
    template <class Array>
    static void ChangeIndex(Array& array, int oldIndex, int newIndex) {
        newIndex = std::min(newIndex, Length(array) - 1);
        Detail::CheckIndex(oldIndex, Length(array));
        Detail::CheckIndex(newIndex, Length(array));
        const auto from = std::begin(array) + oldIndex;
        const auto to = std::begin(array) + newIndex;
        if (to < from) {
            std::rotate(to, from, from + 1);
        } else {
            std::rotate(from, from + 1, to + 1);
        }
    }

    /// The element at `index`, or the last one for an index beyond it.
    template <class Array>
    static decltype(auto) GetIndexOrBottom(Array& array, int index) {
        index = std::min(index, Length(array) - 1);
        Detail::CheckIndex(index, Length(array));
        return array[index];
    }

    template <class Array, class T = std::iter_value_t<decltype(std::begin(std::declval<const Array&>()))>>
    static T GetIndexOrDefault(const Array& array, int index) {
        return index >= 0 && index < Length(array) ? array[index] : T();
    }

    /// The clones of the elements, or of what they point to.
    template <class Array>
    static auto Clone(const Array& array) {
        return Convert(array, []<class Element>(int, const Element& element) {
            if constexpr (ICloneable<Element>) {
                return element.Clone();
            } else {
                return element->Clone();
            }
        });
    }

    /// The results of `handler(index, element)`, in order.
    template <class Array, class Handler>
    static auto Convert(const Array& array, Handler handler) {
        std::vector<std::decay_t<decltype(handler(0, array[0]))>> results;
        results.reserve(std::size(array));
        for (int index = 0; index < Length(array); ++index) {
            results.push_back(handler(index, array[index]));
        }
        return results;
    }

    template <class T>
    static std::vector<T> CreateFullElements(int length, const T& value) {
        return std::vector<T>(static_cast<size_t>(length), value);
    }

    /// Every element is a new object of its own.
    template <class T>
    static std::vector<std::unique_ptr<T>> CreateFullElements(int length) {
        std::vector<std::unique_ptr<T>> objects(static_cast<size_t>(length));
        std::generate(objects.begin(), objects.end(), [] { return std::make_unique<T>(); });
        return objects;
    }

    /// The same for a type that is known only at run time.
    static std::vector<AnyValue> CreateFullElements(const TypeInfo& type, int length);

    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* array) {
        return array == nullptr || array->empty();
    }

    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& array) {
        return array.empty();
    }

private:
    template <class Array>
    static int Length(const Array& array) {
        return static_cast<int>(std::size(array));
    }
};

} // namespace Quarn
