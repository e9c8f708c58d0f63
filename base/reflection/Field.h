#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace Quarn {

/// The key of a field that has a name and a text form but no place in the tagged form.
inline constexpr uint16_t NO_KEY = 0;

/// Which tagged form a field takes, where its type allows more than one.
enum class EFieldForm : uint8_t { ByType, Record, Image, List };

/// What tools show beside a member.
struct CommentAttribute {
    std::string_view Name;
    std::string_view Detail;

    /// The name, the detail and the addition, a line each; blank ones are left out.
    std::string ToString(std::string_view addition = {}) const;
};

struct FieldOptions {
    EFieldForm Form = EFieldForm::ByType;
    /// Left out of written JSON and script text.
    bool IsNonSerialized = false;
    /// Kept by the JSON writer under `IsOnlySerializableFields`.
    bool IsSerializeField = false;
    CommentAttribute Comment;
};

/// What every line of a table has. Options are chained behind the line: `Field{4, "Offset", &T::Offset}.AsRecord()`.
template <class Line>
struct TableLine {
    uint16_t Key;
    std::string_view Name;
    FieldOptions Options;

    /// A nested record, for a type that would otherwise be a memory image (`FVector2`) or a script.
    constexpr Line AsRecord() const { return As(EFieldForm::Record); }
    /// A memory image that is always written, for a small integer, a record or an array of either.
    constexpr Line AsImage() const { return As(EFieldForm::Image); }
    /// An array of memory images that reading appends to, and that the JSON writer leaves out.
    constexpr Line AsList() const { return As(EFieldForm::List); }

    constexpr Line NonSerialized() const {
        Line line = Self();
        line.Options.IsNonSerialized = true;
        return line;
    }

    constexpr Line SerializeField() const {
        Line line = Self();
        line.Options.IsSerializeField = true;
        return line;
    }

    constexpr Line Comment(std::string_view name, std::string_view detail = {}) const {
        Line line = Self();
        line.Options.Comment = {name, detail};
        return line;
    }

private:
    constexpr const Line& Self() const { return static_cast<const Line&>(*this); }

    constexpr Line As(EFieldForm form) const {
        Line line = Self();
        line.Options.Form = form;
        return line;
    }
};

/// One line of a type's field table. A type states its fields once, and the tagged form, JSON, script text,
/// configuration cells and look-ups by name are all derived from that (see docs/records.md):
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
struct Field : TableLine<Field<Owner, T>> {
    using Value = T;

    constexpr Field(uint16_t key, std::string_view name, T Owner::*member)
        : TableLine<Field>{key, name, {}}, Member(member) {}
    constexpr Field(std::string_view name, T Owner::*member) : Field(NO_KEY, name, member) {}

    T Owner::*Member;
};

/// A line for a static variable. It can be looked up and read from JSON, but is never written.
template <class T>
struct StaticField : TableLine<StaticField<T>> {
    using Value = T;

    constexpr StaticField(std::string_view name, T* address)
        : TableLine<StaticField>{NO_KEY, name, {}}, Address(address) {}

    T* Address;
};

/// A line for a getter and, unless it is read-only, a setter. Only look-ups by name see it.
template <class Owner, class Result, class Setter = std::nullptr_t>
struct Property : TableLine<Property<Owner, Result, Setter>> {
    using Value = std::remove_cvref_t<Result>;

    constexpr Property(std::string_view name, Result (Owner::*get)() const, Setter set = nullptr)
        : TableLine<Property>{NO_KEY, name, {}}, Get(get), Set(set) {}

    Result (Owner::*Get)() const;
    Setter Set;
};

/// A line for an operation that can be called by name.
template <class Owner>
struct Method : TableLine<Method<Owner>> {
    constexpr Method(std::string_view name, void (Owner::*call)()) : TableLine<Method>{NO_KEY, name, {}}, Call(call) {}

    void (Owner::*Call)();
};

template <class T>
concept HasFields = requires { std::remove_cvref_t<T>::Fields(); };

/// Calls `visit(line)` for each line of T's table, in order.
template <HasFields T, class Visitor>
constexpr void ForEachField(Visitor&& visit) {
    constexpr auto fields = std::remove_cvref_t<T>::Fields();
    std::apply([&](const auto&... field) { (visit(field), ...); }, fields);
}

} // namespace Quarn
