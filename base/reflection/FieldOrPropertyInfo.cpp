/*
 * Finds a field or property by name in a type's member table and gives access to its value. A
 * handle keeps pointers into that table, so the type description has to outlive it. Fields are
 * reached by address through View and Ref, while a property goes through a temporary value that
 * its getter fills and its setter takes. An invalid handle, an instance of another type or a write
 * to a read-only member ends in an exception.
 */
#include "base/reflection/FieldOrPropertyInfo.h"

#include <algorithm>

#include "base/Errors.h"
#include "base/text/IgnoreCase.h"

namespace Quarn {
namespace {

bool IsBound(const MemberInfo& member, BindingFlags flags) {
    return member.Kind == EMemberKind::StaticField ? flags.Static
                                                   : flags.Instance && member.Kind != EMemberKind::Method;
}

} // namespace

FieldOrPropertyInfo::FieldOrPropertyInfo(const TypeInfo& srcType, std::string_view name, BindingFlags flags,
                                         bool throwException)
    : mSource(&srcType) {
    for (const MemberInfo& member : srcType.Members()) {
        // The search goes on past a property, since a field further down the table takes its
        // place; once a field is found, nothing replaces it.
        if (!IsField() && IsBound(member, flags) && IsSameName(member.Name, name, flags.IgnoreCase)) {
            mMember = &member;
        }
    }
    if (!IsValid() && throwException) {
        throw KeyNotFoundError("not found field or property : " + srcType.Name() + "." + std::string(name));
    }
}

std::vector<FieldOrPropertyInfo> FieldOrPropertyInfo::GetFieldOrPropertInfos(const TypeInfo& type, BindingFlags flags) {
    std::vector<FieldOrPropertyInfo> infos;
    for (const MemberInfo& member : type.Members()) {
        if (IsBound(member, flags)) {
            infos.emplace_back(type, member);
        }
    }
    std::ranges::stable_partition(infos, &FieldOrPropertyInfo::IsProperty);
    return infos;
}

template <>
const CommentAttribute* FieldOrPropertyInfo::GetCustomAttribute() const {
    const CommentAttribute& comment = Member().Options.Comment;
    // A detail without a name counts as no comment.
    return comment.Name.empty() ? nullptr : &comment;
}

template <>
const NonSerializedAttribute* FieldOrPropertyInfo::GetCustomAttribute() const {
    // Only presence matters, so one static object serves all marked members.
    static constexpr NonSerializedAttribute MARK;
    return Member().Options.IsNonSerialized ? &MARK : nullptr;
}

template <>
const SerializeFieldAttribute* FieldOrPropertyInfo::GetCustomAttribute() const {
    static constexpr SerializeFieldAttribute MARK;
    return Member().Options.IsSerializeField ? &MARK : nullptr;
}

AnyView FieldOrPropertyInfo::View(AnyView instance) const {
    if (IsProperty()) {
        throw InvalidOperationError("a property has no address: " + ToString());
    }
    // A static field has a fixed address, so the instance is not looked at and may be empty.
    if (IsStatic()) {
        return {mMember->Type, mMember->StaticAddress};
    }
    CheckInstance(instance);
    return {mMember->Type, mMember->In(instance.Address)};
}

AnyRef FieldOrPropertyInfo::Ref(AnyRef instance) const {
    CheckWritable();
    return {mMember->Type, const_cast<void*>(View(instance).Address)};
}

std::string FieldOrPropertyInfo::ToString() const {
    return Type().FullName() + " " + std::string(Name());
}

const MemberInfo& FieldOrPropertyInfo::Member() const {
    if (!IsValid()) {
        throw InvalidOperationError("neither a field nor a property");
    }
    return *mMember;
}

void FieldOrPropertyInfo::CheckInstance(AnyView instance) const {
    // Descriptions are compared by address, so even an instance of a derived type is refused.
    if (!instance || instance.Type != mSource) {
        ThrowInvalidCast(instance.Type, *mSource);
    }
}

void FieldOrPropertyInfo::CheckWritable() const {
    if (Member().IsReadOnly) {
        throw InvalidOperationError("read-only: " + ToString());
    }
}

AnyValue FieldOrPropertyInfo::ReadProperty(AnyView instance) const {
    CheckInstance(instance);
    AnyValue value = AnyValue::New(Type());
    mMember->GetProperty(instance.Address, value.Ref().Address);
    return value;
}

void FieldOrPropertyInfo::WriteProperty(AnyRef instance, AnyRef value) const {
    // Update has already checked the instance in ReadProperty, so only the right to write is
    // tested here. For a read-only property the change has by then run on the copy, but the setter
    // is not called.
    CheckWritable();
    mMember->SetProperty(instance.Address, value.Address);
}

} // namespace Quarn
