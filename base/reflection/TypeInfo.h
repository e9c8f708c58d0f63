#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/reflection/EnumNames.h"
#include "base/reflection/Field.h"
#include "base/reflection/Reflected.h"

namespace Quarn {

// A description carries a type's own record and text operations to the layer that knows how to call them.
class DataSerializer;
class FJsonDeserializer;

enum class ETypeKind : uint8_t {
    Bool,
    Int8,
    UInt8,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Float,
    Double,
    Char,
    Enum,
    String,
    Array,    ///< `std::vector`
    Map,      ///< `SlimDictionary` or a standard map
    Nullable, ///< `std::optional`, `std::unique_ptr` or `std::shared_ptr`
    Object,   ///< any other class, with or without a field table
    Any,      ///< `AnyValue`
    Opaque,   ///< pointers and whatever else has no form
};

/// Whether values of a type can be stored as their bytes in memory.
enum class EImageForm : uint8_t {
    None,
    Exact,       ///< every byte counts, and every pattern is a value
    FieldByField ///< there is padding to be zeroed, or a boolean to be checked
};

enum class EMemberKind : uint8_t { Field, StaticField, Property, Method };

/// One line of a field table, at run time. Instances are addresses of the type whose table this is.
struct MemberInfo {
    EMemberKind Kind = EMemberKind::Field;
    uint16_t Key = NO_KEY;
    bool IsReadOnly = false;
    /// Null for a method.
    const TypeInfo* Type = nullptr;
    ptrdiff_t Offset = 0;
    FieldOptions Options;
    std::string_view Name;
    const TypeInfo* DeclaringType = nullptr;
    void* StaticAddress = nullptr;
    void (*GetProperty)(const void* instance, void* value) = nullptr;
    /// Moves from the value.
    void (*SetProperty)(void* instance, void* value) = nullptr;
    void (*Invoke)(void* instance) = nullptr;

    /// Only for an instance field.
    void* In(void* instance) const { return static_cast<std::byte*>(instance) + Offset; }
    const void* In(const void* instance) const { return static_cast<const std::byte*>(instance) + Offset; }
};

struct ArrayOperations {
    size_t (*Count)(const void* array);
    const void* (*Data)(const void* array);
    /// Answers the first element's address.
    void* (*Resize)(void* array, size_t count);
};

struct MapOperations {
    using Visitor = void (*)(void* context, const void* key, const void* value);

    size_t (*Count)(const void* map);
    void (*ForEach)(const void* map, Visitor visit, void* context);
    void* (*GetOrAdd)(void* map, const void* key);
};

struct NullableOperations {
    /// The value, or null.
    void* (*Get)(const void* holder) = nullptr;
    /// Puts a fresh value in. Absent when there is no default constructor.
    void* (*Emplace)(void* holder) = nullptr;
    /// Only for pointers to a `Reflected`: whether the object is of a fitting class, and taking one that is.
    bool (*Accepts)(const Reflected& object) = nullptr;
    void (*Adopt)(void* holder, std::unique_ptr<Reflected> object) = nullptr;
};

/// A type at run time, so that one piece of ordinary code can write, read or search values of every type.
/// `TypeOf<T>()` makes it at compile time. There is one per type: compare addresses. An operation that does not apply
/// to the type is null.
struct TypeInfo {
    ETypeKind Kind = ETypeKind::Opaque;
    EImageForm Image = EImageForm::None;
    /// Has a tagged form: keys in its table, an empty table, or record operations of its own.
    bool IsRecord = false;
    /// As a field it is a memory image unless the field's options say otherwise.
    bool IsFixedWidth = false;
    uint32_t Size = 0;
    const std::type_info* Rtti = nullptr;

    /// An array's element, a map's value, a nullable's value, an enumeration's integer.
    const TypeInfo* Element = nullptr;
    const TypeInfo* Key = nullptr;
    const ArrayOperations* Array = nullptr;
    const MapOperations* Map = nullptr;
    const NullableOperations* Nullable = nullptr;
    std::span<const MemberInfo> (*GetMembers)() = nullptr;
    EnumTable (*GetNames)() = nullptr;

    void* (*Create)() = nullptr;
    void (*Destroy)(void* value) = nullptr;
    /// Makes the value as good as new.
    void (*Reset)(void* value) = nullptr;
    Reflected* (*AsReflected)(void* value) = nullptr;

    std::string (*ToString)(const void* value) = nullptr;
    std::string (*WriteText)(const void* value) = nullptr;
    void (*ReadText)(void* value, FJsonDeserializer& reader) = nullptr;
    void (*WriteFields)(const void* value, DataSerializer& serializer) = nullptr;
    void (*ReadField)(void* value, uint16_t key, DataSerializer& serializer) = nullptr;

    std::span<const MemberInfo> Members() const { return GetMembers ? GetMembers() : std::span<const MemberInfo>(); }
    EnumTable Names() const { return GetNames ? GetNames() : EnumTable(); }
    bool IsInteger() const { return Kind >= ETypeKind::Int8 && Kind <= ETypeKind::UInt64; }

    /// Throws a `TypeError` unless `Create`, `Destroy` and `Reset` exist.
    void RequireConstructor() const;

    /// The registered, dotted name; for a type that is not registered, its C++ name with dots.
    std::string FullName() const;
    /// The last part of the full name.
    std::string Name() const;
};

/// Reads an integer or an enumeration of any width.
int64_t LoadInteger(const TypeInfo& type, const void* value);
/// Stores into an integer or an enumeration, cut to its width.
void StoreInteger(const TypeInfo& type, void* value, int64_t number);

} // namespace Quarn
