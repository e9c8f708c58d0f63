#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Quarn {

/// The key of a field that has a name and a text form but no place in the tagged form.
inline constexpr uint16_t NO_KEY = 0;

/// One line of a type's field table. A type states its fields once, and the tagged form, JSON, script text,
/// configuration cells and look-ups by name are all derived from that:
///
///     struct Use {
///         uint32_t Sid = 0;
///         int32_t Count = 0;
///
///         static constexpr auto Fields() {
///             return std::tuple{Field{1, "Sid", &Use::Sid}, Field{2, "Count", &Use::Count}};
///         }
///     };
///
/// A derived type continues its base's table with `std::tuple_cat(Base::Fields(), std::tuple{...})`.
template <class Owner, class T>
struct Field {
    using Value = T;

    constexpr Field(uint16_t key, std::string_view name, T Owner::*member) : Key(key), Name(name), Member(member) {}
    constexpr Field(std::string_view name, T Owner::*member) : Field(NO_KEY, name, member) {}

    uint16_t Key;
    std::string_view Name;
    T Owner::*Member;
};

template <class T>
concept HasFields = requires { std::remove_cvref_t<T>::Fields(); };

/// Calls `visit(field)` for each line of T's table, in order.
template <HasFields T, class Visitor>
constexpr void ForEachField(Visitor&& visit) {
    constexpr auto fields = std::remove_cvref_t<T>::Fields();
    std::apply([&](const auto&... field) { (visit(field), ...); }, fields);
}

} // namespace Quarn
