#pragma once

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/reflection/EnumNames.h"
#include "base/reflection/Field.h"
#include "platform/Color.h"
#include "platform/Maths.h"
#include "platform/storage/LoadContext.h"

/// Loads and clones whatever a `Fields()` table may hold:
///
/// - bool, integers, float, `std::string`, scoped enums by name (those of `NamesOf`, else of the values 0 to 47),
/// `Vec2` to `Vec4`, `Quat`
///   (as angles), `Color`;
/// - `Weak<T>` to a node or component, `AssetRef<T>`, `ObjectRef`, `Actions`;
/// - structs with a table of their own. One that names a `static constexpr std::string_view MAIN_FIELD` can be written
///   as that field's value alone;
/// - `std::vector`, `std::array`, `std::optional` and `std::map<std::string, T>` of these;
/// - a class with a form of its own: `void Load(const StoredValue&, LoadContext&)`, and, if it refers to nodes or
///   components, `void CopyFrom(const T&, const CloneMap&)`.
///
/// What the data leaves out keeps its value.
namespace Platform {

template <class T>
void LoadValue(T& value, const StoredValue& stored, LoadContext& context);

template <class T>
void CopyValue(T& copy, const T& original, const CloneMap& copies);

namespace Detail {

template <class T, template <class...> class Kind>
inline constexpr bool IS_A = false;

template <template <class...> class Kind, class... Arguments>
inline constexpr bool IS_A<Kind<Arguments...>, Kind> = true;

template <class T>
concept FixedList = requires(T list) { list.fill(list.front()); };

template <class T>
concept TextMap = requires { typename T::mapped_type; };

inline constexpr size_t ENUM_RANGE = 48;

/// The compiler's own description of this function lists the names of the values.
template <auto... VALUES>
const char* DescribeValues() {
    return __PRETTY_FUNCTION__;
}

template <class Enum, size_t... NUMBERS>
const char* DescribeEnum(std::index_sequence<NUMBERS...>) {
    return DescribeValues<static_cast<Enum>(NUMBERS)...>();
}

int ReadEnum(const StoredValue& stored, std::string_view description);
int64_t ReadNamedEnum(const StoredValue& stored, const Quarn::EnumTable& names);
void ReadNumbers(const StoredValue& stored, std::span<float> numbers);
std::span<const StoredValue> ReadItems(const StoredValue& stored, size_t count);
Color ReadColor(const StoredValue& stored);
ObjectRef ReadObjectRef(const StoredValue& stored, LoadContext& context);

/// Checks the keys, and moves a bare value under the name of the main field.
StoredValue ToFieldMap(const StoredValue& stored, std::span<const std::string_view> names, std::string_view mainField);

template <class T>
constexpr std::string_view MainFieldOf() {
    if constexpr (requires { T::MAIN_FIELD; }) {
        return T::MAIN_FIELD;
    } else {
        return {};
    }
}

template <class T>
void LoadWeak(Weak<T>& handle, const StoredValue& stored, LoadContext& context) {
    const auto accepts = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
    handle = stored.IsNothing() ? nullptr : &dynamic_cast<T&>(context.GetObject(stored, accepts, typeid(T)));
}

template <class T>
void LoadPlain(T& value, const StoredValue& stored) {
    if constexpr (std::is_same_v<T, bool>) {
        value = stored.Bool();
    } else if constexpr (std::is_integral_v<T>) {
        constexpr auto MOST = sizeof(T) < sizeof(int64_t) ? std::numeric_limits<T>::max() : INT64_MAX;
        value = static_cast<T>(stored.Integer(std::numeric_limits<T>::min(), MOST));
    } else if constexpr (std::is_floating_point_v<T>) {
        value = stored.Number();
    } else if constexpr (Quarn::NamedEnum<T>) {
        value = static_cast<T>(ReadNamedEnum(stored, NamesOf(value)));
    } else if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(ReadEnum(stored, DescribeEnum<T>(std::make_index_sequence<ENUM_RANGE>())));
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = stored.Text();
    } else if constexpr (std::is_same_v<T, Color>) {
        value = ReadColor(stored);
    } else if constexpr (std::is_same_v<T, Quat>) {
        Vec3 angles;
        LoadPlain(angles, stored);
        value = FromAngles(angles);
    } else {
        static_assert(std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> || std::is_same_v<T, Vec4>,
                      "this type cannot be a stored field");
        std::array<float, T::length()> numbers;
        ReadNumbers(stored, numbers);
        for (int i = 0; i < T::length(); ++i) {
            value[i] = numbers[i];
        }
    }
}

} // namespace Detail

template <Quarn::HasFields T>
void LoadFields(T& object, const StoredValue& stored, LoadContext& context) {
    std::vector<std::string_view> names;
    Quarn::ForEachField<T>([&](const auto& field) { names.push_back(field.Name); });
    const StoredValue fields = Detail::ToFieldMap(stored, names, Detail::MainFieldOf<T>());
    Quarn::ForEachField<T>([&](const auto& field) {
        if (const StoredValue* value = fields.Find(field.Name)) {
            LoadValue(object.*field.Member, *value, context);
        }
    });
}

template <Quarn::HasFields T>
void CopyFields(T& copy, const T& original, const CloneMap& copies) {
    Quarn::ForEachField<T>([&](const auto& field) { CopyValue(copy.*field.Member, original.*field.Member, copies); });
}

template <class T>
void LoadValue(T& value, const StoredValue& stored, LoadContext& context) {
    if constexpr (requires { value.Load(stored, context); }) {
        value.Load(stored, context);
    } else if constexpr (Quarn::HasFields<T>) {
        LoadFields(value, stored, context);
    } else if constexpr (std::is_same_v<T, StoredValue>) {
        value = stored;
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
        value = Detail::ReadObjectRef(stored, context);
    } else if constexpr (Detail::IS_A<T, Weak>) {
        Detail::LoadWeak(value, stored, context);
    } else if constexpr (Detail::IS_A<T, std::shared_ptr>) {
        value = stored.IsNothing() ? nullptr : context.GetAsset<std::remove_const_t<typename T::element_type>>(stored);
    } else if constexpr (Detail::IS_A<T, std::optional>) {
        value.reset();
        if (!stored.IsNothing()) {
            LoadValue(value.emplace(typename T::value_type{}), stored, context);
        }
    } else if constexpr (Detail::IS_A<T, std::vector>) {
        value.clear();
        for (const StoredValue& item : stored.Items()) {
            LoadValue(value.emplace_back(), item, context);
        }
    } else if constexpr (Detail::FixedList<T>) {
        const std::span<const StoredValue> items = Detail::ReadItems(stored, value.size());
        for (size_t i = 0; i < items.size(); ++i) {
            LoadValue(value[i], items[i], context);
        }
    } else if constexpr (Detail::TextMap<T>) {
        for (const auto& [key, item] : stored.Members()) {
            LoadValue(value[key], item, context);
        }
    } else {
        Detail::LoadPlain(value, stored);
    }
}

template <class T>
void CopyValue(T& copy, const T& original, const CloneMap& copies) {
    if constexpr (requires { copy.CopyFrom(original, copies); }) {
        copy.CopyFrom(original, copies);
    } else if constexpr (Quarn::HasFields<T>) {
        CopyFields(copy, original, copies);
    } else if constexpr (std::is_same_v<T, ObjectRef>) {
        Object* const target = copies.Find(original.Get());
        copy = target == original.Get() ? original : ObjectRef(target);
    } else if constexpr (Detail::IS_A<T, Weak>) {
        copy = dynamic_cast<decltype(original.Get())>(copies.Find(original.Get()));
    } else if constexpr (Detail::IS_A<T, std::optional>) {
        copy = original;
        if (original) {
            CopyValue(*copy, *original, copies);
        }
    } else if constexpr (Detail::IS_A<T, std::vector> || Detail::FixedList<T>) {
        if constexpr (!Detail::FixedList<T>) {
            copy.resize(original.size());
        }
        for (size_t i = 0; i < original.size(); ++i) {
            CopyValue(copy[i], original[i], copies);
        }
    } else if constexpr (Detail::TextMap<T>) {
        copy.clear();
        for (const auto& [key, item] : original) {
            CopyValue(copy[key], item, copies);
        }
    } else {
        copy = original;
    }
}

template <class T>
T Read(const StoredValue& stored, LoadContext& context) {
    T value{};
    LoadValue(value, stored, context);
    return value;
}

/// For a type without references.
template <class T>
T Read(const StoredValue& stored) {
    LoadContext context;
    return Read<T>(stored, context);
}

} // namespace Platform
