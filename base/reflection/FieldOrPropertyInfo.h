#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/AnyValue.h"

namespace Quarn {

struct BindingFlags {
    bool Instance = true;
    bool Static = false;
    bool IgnoreCase = false;
};

/// The marks that `NonSerialized()` and `SerializeField()` put on a line of a table.
struct NonSerializedAttribute {};
struct SerializeFieldAttribute {};

/// A field or a property of a type, found by its name in the type's table.
///
///     FieldOrPropertyInfo field(TypeOf<PlayerData>(), "gold", {.IgnoreCase = true});
///     field.SetValue(AnyRef::Of(player), 100);
///
/// An instance must be of the very type that was searched, else a `TypeError` is thrown; a static field needs none.
class FieldOrPropertyInfo {
public:
    FieldOrPropertyInfo() = default;
    FieldOrPropertyInfo(const TypeInfo& srcType, const MemberInfo& member) : mSource(&srcType), mMember(&member) {}

    /// Fields go before properties. When there is neither, the handle is invalid or a `KeyNotFoundError` is thrown.
    FieldOrPropertyInfo(const TypeInfo& srcType, std::string_view name, BindingFlags flags = {},
                        bool throwException = false);

    /// The properties, then the fields, each in the order of the table.
    static std::vector<FieldOrPropertyInfo> GetFieldOrPropertInfos(const TypeInfo& type, BindingFlags flags = {});

    bool IsValid() const { return mMember != nullptr; }
    bool IsField() const { return IsValid() && !IsProperty(); }
    bool IsProperty() const { return IsValid() && mMember->Kind == EMemberKind::Property; }
    bool IsStatic() const { return Member().Kind == EMemberKind::StaticField; }

    const TypeInfo& Type() const { return *Member().Type; }
    const TypeInfo& DeclaringType() const { return *Member().DeclaringType; }
    std::string_view Name() const { return Member().Name; }
    /// The key in the tagged form, or `NO_KEY`.
    uint16_t Key() const { return Member().Key; }

    /// The member's `CommentAttribute`, `NonSerializedAttribute` or `SerializeFieldAttribute`, or null.
    template <class Attribute>
    const Attribute* GetCustomAttribute() const;

    template <class Attribute>
    bool IsDefineAttribute() const {
        return GetCustomAttribute<Attribute>() != nullptr;
    }

    /// The field inside the instance. Not for properties.
    AnyView View(AnyView instance) const;
    AnyRef Ref(AnyRef instance) const;

    /// Calls `visit(AnyView)` with the value of a field or a property, and answers what that answers.
    template <class Visitor>
    auto Visit(AnyView instance, Visitor&& visit) const {
        const AnyValue property = IsProperty() ? ReadProperty(instance) : AnyValue();
        return visit(property ? AnyView(property.Ref()) : View(instance));
    }

    /// Calls `change(AnyRef)` on a field, or on a copy of a property's value that then goes to its setter.
    template <class Change>
    void Update(AnyRef instance, Change&& change) const {
        if (IsProperty()) {
            const AnyValue property = ReadProperty(instance);
            change(property.Ref());
            WriteProperty(instance, property.Ref());
        } else {
            change(Ref(instance));
        }
    }

    template <class T>
    T GetValue(AnyView instance) const {
        return Visit(instance, [](AnyView value) { return value.Get<T>(); });
    }

    template <class T>
    void SetValue(AnyRef instance, T value) const {
        Update(instance, [&](AnyRef target) { target.Get<T>() = std::move(value); });
    }

    /// The value type's full name, a blank and the member's name.
    std::string ToString() const;

private:
    const MemberInfo& Member() const;
    void CheckInstance(AnyView instance) const;
    void CheckWritable() const;
    AnyValue ReadProperty(AnyView instance) const;
    void WriteProperty(AnyRef instance, AnyRef value) const;

    const TypeInfo* mSource = nullptr;
    const MemberInfo* mMember = nullptr;
};

template <>
const CommentAttribute* FieldOrPropertyInfo::GetCustomAttribute() const;
template <>
const NonSerializedAttribute* FieldOrPropertyInfo::GetCustomAttribute() const;
template <>
const SerializeFieldAttribute* FieldOrPropertyInfo::GetCustomAttribute() const;

} // namespace Quarn
