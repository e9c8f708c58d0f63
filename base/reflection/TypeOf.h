#pragma once

#include <array>
#include <bit>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/reflection/TypeInfo.h"

namespace Quarn {

class AnyValue;

/// The description of T. It instantiates only a few one-line functions per type: all real work is ordinary code that
/// reads the description.
template <class T>
const TypeInfo& TypeOf();

/// A type that writes its own text form.
template <class T>
concept IFJsonSerializePluggable = requires(const T& value) {
    { value.Serialize() } -> std::convertible_to<std::string>;
};

/// A type that reads its own text form into a fresh instance.
template <class T>
concept IFJsonDeserializePluggable = requires(T& value, FJsonDeserializer& reader) { value.Deserialize(reader); };

namespace Detail {

template <class T>
concept WritesOwnFields = requires(const T& value, DataSerializer& to) { value.SerializeDataFields(to); };

template <class T>
concept ReadsOwnFields = requires(T& value, DataSerializer& from) { value.DeserializeDataField(NO_KEY, from); };

template <class T>
concept MapLike = requires {
    typename T::key_type;
    typename T::mapped_type;
};

template <class T>
inline constexpr bool IS_VECTOR = false;
template <class T>
inline constexpr bool IS_VECTOR<std::vector<T>> = !std::is_same_v<T, bool>;

template <class T>
struct Held {};
template <class T>
struct Held<std::optional<T>> : std::type_identity<T> {};
template <class T>
struct Held<std::unique_ptr<T>> : std::remove_const<T> {};
template <class T>
struct Held<std::shared_ptr<T>> : std::remove_const<T> {};

template <class T>
constexpr TypeInfo Describe();

template <class T>
inline constexpr TypeInfo TYPE_INFO = Describe<T>();

template <class T>
inline constexpr auto TABLE = T::Fields();

template <class T>
using LineIndices = std::make_index_sequence<std::tuple_size_v<decltype(T::Fields())>>;

template <class T>
constexpr EImageForm ImageFormOf();

/// What a table says about its type as a whole.
struct TableSummary {
    size_t LineCount = 0;
    size_t FieldBytes = 0;
    bool HasKey = false;
    bool AreFieldsExact = true;
    bool AreFieldsImages = true;
};

template <class T, class Line>
constexpr void AddToSummary(TableSummary& summary, const Line& line) {
    ++summary.LineCount;
    summary.HasKey |= line.Key != NO_KEY;
    if constexpr (std::is_trivially_copyable_v<T> && requires { line.Member; }) {
        constexpr EImageForm FORM = ImageFormOf<std::remove_const_t<typename Line::Value>>();
        summary.FieldBytes += sizeof(typename Line::Value);
        summary.AreFieldsExact &= FORM == EImageForm::Exact;
        summary.AreFieldsImages &= FORM != EImageForm::None;
    }
}

template <class T, size_t... INDEX>
constexpr TableSummary Summarize(std::index_sequence<INDEX...>) {
    TableSummary summary;
    (AddToSummary<T>(summary, std::get<INDEX>(TABLE<T>)), ...);
    return summary;
}

template <class T>
constexpr EImageForm ImageFormOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return EImageForm::FieldByField;
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
        return EImageForm::Exact;
    } else if constexpr (!std::is_class_v<T> || !std::is_trivially_copyable_v<T>) {
        return EImageForm::None;
    } else if constexpr (HasFields<T>) {
        constexpr TableSummary SUMMARY = Summarize<T>(LineIndices<T>());
        if (!SUMMARY.AreFieldsImages || SUMMARY.FieldBytes == 0) {
            return EImageForm::None;
        }
        return SUMMARY.AreFieldsExact && SUMMARY.FieldBytes == sizeof(T) ? EImageForm::Exact : EImageForm::FieldByField;
    } else {
        // Without a table, padding could not be told from data.
        return std::has_unique_object_representations_v<T> ? EImageForm::Exact : EImageForm::None;
    }
}

template <class T, size_t INDEX, class Owner, class Value>
MemberInfo DescribeLine(const Field<Owner, Value>& line) {
    // Every ABI that we build for keeps a pointer to a data member as the member's offset.
    Value T::*member = line.Member;
    return {.Key = line.Key,
            .IsReadOnly = std::is_const_v<Value>,
            .Type = &TYPE_INFO<std::remove_const_t<Value>>,
            .Offset = std::bit_cast<ptrdiff_t>(member),
            .Options = line.Options,
            .Name = line.Name,
            .DeclaringType = &TYPE_INFO<Owner>};
}

template <class T, size_t INDEX, class Value>
MemberInfo DescribeLine(const StaticField<Value>& line) {
    return {.Kind = EMemberKind::StaticField,
            .IsReadOnly = std::is_const_v<Value>,
            .Type = &TYPE_INFO<std::remove_const_t<Value>>,
            .Options = line.Options,
            .Name = line.Name,
            .DeclaringType = &TYPE_INFO<T>,
            .StaticAddress = const_cast<std::remove_const_t<Value>*>(line.Address)};
}

template <class T, size_t INDEX, class Owner, class Result, class Setter>
MemberInfo DescribeLine(const Property<Owner, Result, Setter>& line) {
    using Value = std::remove_cvref_t<Result>;
    MemberInfo member{.Kind = EMemberKind::Property,
                      .IsReadOnly = std::is_null_pointer_v<Setter>,
                      .Type = &TYPE_INFO<Value>,
                      .Options = line.Options,
                      .Name = line.Name,
                      .DeclaringType = &TYPE_INFO<Owner>};
    member.GetProperty = [](const void* instance, void* value) {
        *static_cast<Value*>(value) = (static_cast<const T*>(instance)->*std::get<INDEX>(TABLE<T>).Get)();
    };
    if constexpr (!std::is_null_pointer_v<Setter>) {
        member.SetProperty = [](void* instance, void* value) {
            (static_cast<T*>(instance)->*std::get<INDEX>(TABLE<T>).Set)(std::move(*static_cast<Value*>(value)));
        };
    }
    return member;
}

template <class T, size_t INDEX, class Owner>
MemberInfo DescribeLine(const Method<Owner>& line) {
    return {.Kind = EMemberKind::Method,
            .Options = line.Options,
            .Name = line.Name,
            .DeclaringType = &TYPE_INFO<Owner>,
            .Invoke = [](void* instance) { (static_cast<T*>(instance)->*std::get<INDEX>(TABLE<T>).Call)(); }};
}

template <class T, size_t... INDEX>
std::array<MemberInfo, sizeof...(INDEX)> DescribeLines(std::index_sequence<INDEX...>) {
    return {DescribeLine<T, INDEX>(std::get<INDEX>(TABLE<T>))...};
}

/// Made on first use, which also lets a type have fields that hold its own kind.
template <class T>
std::span<const MemberInfo> MembersOf() {
    static const auto members = DescribeLines<T>(LineIndices<T>());
    return members;
}

template <class T>
inline constexpr ArrayOperations ARRAY_OPERATIONS = {
    .Count = [](const void* array) { return static_cast<const T*>(array)->size(); },
    .Data = [](const void* array) -> const void* { return static_cast<const T*>(array)->data(); },
    .Resize = [](void* array, size_t count) -> void* {
        static_cast<T*>(array)->resize(count);
        return static_cast<T*>(array)->data();
    }};

template <class T>
void VisitEntries(const void* map, MapOperations::Visitor visit, void* context) {
    for (const auto& [key, value] : *static_cast<const T*>(map)) {
        visit(context, &key, &value);
    }
}

template <class T>
void* GetOrAddEntry(void* map, const void* key) {
    T& entries = *static_cast<T*>(map);
    const auto& wanted = *static_cast<const typename T::key_type*>(key);
    if constexpr (requires { entries.GetOrAddValueRef(wanted); }) {
        return &entries.GetOrAddValueRef(wanted);
    } else {
        return &entries[wanted];
    }
}

template <class T>
inline constexpr MapOperations MAP_OPERATIONS = {
    .Count = [](const void* map) -> size_t { return static_cast<const T*>(map)->size(); },
    .ForEach = &VisitEntries<T>,
    .GetOrAdd = &GetOrAddEntry<T>};

template <class T, class Value>
void* GetHeld(const void* holder) {
    const T& held = *static_cast<const T*>(holder);
    return held ? const_cast<Value*>(&*held) : nullptr;
}

template <class T, class Value>
void* EmplaceHeld(void* holder) {
    if constexpr (std::is_same_v<T, std::optional<Value>>) {
        static_cast<T*>(holder)->emplace();
    } else {
        static_cast<T*>(holder)->reset(new Value());
    }
    return GetHeld<T, Value>(holder);
}

template <class T, class Value>
void AdoptHeld(void* holder, std::unique_ptr<Reflected> object) {
    static_cast<T*>(holder)->reset(static_cast<Value*>(object.release()));
}

template <class T>
bool IsInstance(const Reflected& object) {
    return dynamic_cast<const T*>(&object) != nullptr;
}

template <class T, class Value = typename Held<T>::type>
constexpr NullableOperations DescribeNullable() {
    NullableOperations operations{.Get = &GetHeld<T, Value>};
    if constexpr (std::is_default_constructible_v<Value>) {
        operations.Emplace = &EmplaceHeld<T, Value>;
    }
    if constexpr (std::is_base_of_v<Reflected, Value> && !std::is_same_v<T, std::optional<Value>>) {
        operations.Accepts = &IsInstance<Value>;
        operations.Adopt = &AdoptHeld<T, Value>;
    }
    return operations;
}

template <class T>
inline constexpr NullableOperations NULLABLE_OPERATIONS = DescribeNullable<T>();

template <class T>
constexpr ETypeKind NumberKindOf() {
    using enum ETypeKind;
    if constexpr (std::is_same_v<T, bool>) {
        return Bool;
    } else if constexpr (std::is_same_v<T, char16_t>) {
        return Char;
    } else if constexpr (std::is_floating_point_v<T>) {
        return sizeof(T) == sizeof(float) ? Float : Double;
    } else {
        constexpr ETypeKind SIGNED[] = {Int8, Int16, Int32, Int64};
        constexpr ETypeKind UNSIGNED[] = {UInt8, UInt16, UInt32, UInt64};
        return (std::is_signed_v<T> ? SIGNED : UNSIGNED)[std::countr_zero(sizeof(T))];
    }
}

template <class T>
constexpr void DescribeOwnForms(TypeInfo& type) {
    if constexpr (requires(const T& value) { std::string(value.ToString()); }) {
        type.ToString = [](const void* value) { return std::string(static_cast<const T*>(value)->ToString()); };
    }
    if constexpr (IFJsonSerializePluggable<T>) {
        type.WriteText = [](const void* value) -> std::string { return static_cast<const T*>(value)->Serialize(); };
    }
    if constexpr (IFJsonDeserializePluggable<T>) {
        type.ReadText = [](void* value, FJsonDeserializer& reader) { static_cast<T*>(value)->Deserialize(reader); };
    }
    if constexpr (WritesOwnFields<T>) {
        type.IsRecord = true;
        type.WriteFields = [](const void* value, DataSerializer& serializer) {
            static_cast<const T*>(value)->SerializeDataFields(serializer);
        };
    }
    if constexpr (ReadsOwnFields<T>) {
        type.IsRecord = true;
        type.ReadField = [](void* value, uint16_t key, DataSerializer& serializer) {
            static_cast<T*>(value)->DeserializeDataField(key, serializer);
        };
    }
}

template <class T>
constexpr void DescribeObject(TypeInfo& type) {
    type.Kind = ETypeKind::Object;
    type.Image = ImageFormOf<T>();
    if constexpr (HasFields<T>) {
        constexpr TableSummary SUMMARY = Summarize<T>(LineIndices<T>());
        type.GetMembers = &MembersOf<T>;
        type.IsRecord = SUMMARY.HasKey || SUMMARY.LineCount == 0;
    }
    if constexpr (std::is_base_of_v<Reflected, T>) {
        type.AsReflected = [](void* value) -> Reflected* { return static_cast<T*>(value); };
    }
    DescribeOwnForms<T>(type);
}

template <class T>
constexpr void DescribeKind(TypeInfo& type) {
    if constexpr (std::is_arithmetic_v<T>) {
        type.Kind = NumberKindOf<T>();
        type.Image = ImageFormOf<T>();
    } else if constexpr (std::is_enum_v<T>) {
        type.Kind = ETypeKind::Enum;
        type.Image = EImageForm::Exact;
        type.Element = &TYPE_INFO<std::underlying_type_t<T>>;
        if constexpr (NamedEnum<T>) {
            type.GetNames = [] { return NamesOf(T{}); };
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        type.Kind = ETypeKind::String;
    } else if constexpr (std::is_same_v<T, AnyValue>) {
        type.Kind = ETypeKind::Any;
    } else if constexpr (IS_VECTOR<T>) {
        type.Kind = ETypeKind::Array;
        type.Element = &TYPE_INFO<typename T::value_type>;
        type.Array = &ARRAY_OPERATIONS<T>;
    } else if constexpr (MapLike<T>) {
        type.Kind = ETypeKind::Map;
        type.Key = &TYPE_INFO<typename T::key_type>;
        type.Element = &TYPE_INFO<typename T::mapped_type>;
        type.Map = &MAP_OPERATIONS<T>;
    } else if constexpr (requires { typename Held<T>::type; }) {
        type.Kind = ETypeKind::Nullable;
        type.Element = &TYPE_INFO<typename Held<T>::type>;
        type.Nullable = &NULLABLE_OPERATIONS<T>;
    } else if constexpr (std::is_class_v<T>) {
        DescribeObject<T>(type);
    }
}

template <class T>
constexpr TypeInfo Describe() {
    TypeInfo type{.Size = sizeof(T), .Rtti = &typeid(T)};
    DescribeKind<T>(type);
    constexpr bool PREFERS_IMAGE = requires { requires T::IS_FIXED_WIDTH; };
    type.IsFixedWidth = type.Image != EImageForm::None && (!type.IsRecord || PREFERS_IMAGE);
    if constexpr (std::is_default_constructible_v<T> && !std::is_array_v<T>) {
        type.Create = []() -> void* { return new T(); };
        type.Destroy = [](void* value) { std::default_delete<T>()(static_cast<T*>(value)); };
        type.Reset = [](void* value) {
            std::destroy_at(static_cast<T*>(value));
            new (value) T();
        };
    }
    return type;
}

} // namespace Detail

template <class T>
const TypeInfo& TypeOf() {
    return Detail::TYPE_INFO<std::remove_cvref_t<T>>;
}

} // namespace Quarn
