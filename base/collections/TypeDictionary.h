#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>

#include "base/Errors.h"
#include "base/collections/SlimDictionary.h"
#include "base/text/DemangledName.h"

namespace Quarn {

/// A type as a key, made from `typeid(T)`, or no type at all. It is hashed and compared by identity alone, which holds
/// because each of our programs is linked into one image.
class TypeKey {
public:
    TypeKey() = default;
    TypeKey(std::nullptr_t) {}
    TypeKey(const std::type_info& type) : mType(&type) {}

    explicit operator bool() const { return mType != nullptr; }
    bool operator==(const TypeKey&) const = default;
    uint32_t GetHashCode() const { return HashCodeOf(mType); }
    std::string ToString() const { return mType != nullptr ? DemangledName(*mType) : std::string(); }

private:
    const std::type_info* mType = nullptr;
};

template <>
inline constexpr const char* Detail::CIRCULAR_CHAIN_TEXT<TypeKey> = "concurrent operations not supported";

/// One value for each type, in the slot order of a `SlimDictionary`: the type added first is the first entry. Only
/// `ContainsKey` and `GetEntryIndex` take "no type" as a key; the others throw an `ArgumentError` for it.
template <class TValue>
class TypeDictionary : private SlimDictionary<TypeKey, TValue> {
    using Base = SlimDictionary<TypeKey, TValue>;

public:
    TypeDictionary() = default;

    explicit TypeDictionary(int capacity) : Base(capacity) {
        if (capacity < 0) {
            throw ArgumentError("capacity");
        }
    }

    using Base::begin;
    using Base::Capacity;
    using Base::Clear;
    using Base::ContainsKey;
    using Base::Count;
    using Base::end;
    using Base::GetEntryIndex;
    using Base::GetEntryValue;
    using Base::GetFirstValue;
    using Base::IsEmpty;

    /// Throws a `KeyNotFoundError` with the type's name for an absent type.
    TValue& operator[](TypeKey key) { return Base::operator[](Checked(key)); }
    const TValue& operator[](TypeKey key) const { return Base::operator[](Checked(key)); }

    TValue* Find(TypeKey key) { return Base::Find(Checked(key)); }
    const TValue* Find(TypeKey key) const { return Base::Find(Checked(key)); }
    bool TryGetValue(TypeKey key, TValue& value) const { return Base::TryGetValue(Checked(key), value); }
    bool Remove(TypeKey key) { return Base::Remove(Checked(key)); }
    TValue& GetOrAddValueRef(TypeKey key) { return Base::GetOrAddValueRef(Checked(key)); }

    template <class T>
    TValue& GetOrAddValueRef() {
        return Base::GetOrAddValueRef(typeid(T));
    }

    /// No type when the dictionary is empty.
    TypeKey GetFirstKey() const { return IsEmpty() ? TypeKey() : Base::GetFirstKey(); }

private:
    static TypeKey Checked(TypeKey key) {
        if (!key) {
            throw ArgumentError("key");
        }
        return key;
    }
};

} // namespace Quarn
