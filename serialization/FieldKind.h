#pragma once

#include <cstdint>

#include "base/reflection/TypeInfo.h"

namespace Quarn {

/// The payloads of the tagged form. The writer and the reader both choose by `KindOf`, so they cannot disagree.
/// The commonest integers and images have kinds of their own only to be quicker.
enum class EFieldKind : uint8_t {
    Int,
    SmallInt,
    Long,
    Bool,
    FourBytes,
    EightBytes,
    Image,
    String,
    VInts,
    Collection, ///< a vector or map in the byte stream's plain form
    List,
    Records,  ///< one record, or vectors of them
    Scripts,  ///< one script, or vectors of them
    Optional, ///< the payload of the value inside
    Object,
};

inline EFieldKind KindOfArray(const TypeInfo& type) {
    if (type.Element->Kind == ETypeKind::Int32) {
        return EFieldKind::VInts;
    }
    const TypeInfo* leaf = type.Element;
    while (leaf->Kind == ETypeKind::Array) {
        leaf = leaf->Element;
    }
    if (leaf->Kind == ETypeKind::Nullable) {
        return leaf->Nullable->Adopt != nullptr ? EFieldKind::Scripts : EFieldKind::Records;
    }
    return leaf->IsRecord && !leaf->IsFixedWidth ? EFieldKind::Records : EFieldKind::Collection;
}

[[gnu::always_inline]] inline EFieldKind KindOf(const TypeInfo& type, EFieldForm form) {
    if (form != EFieldForm::ByType) [[unlikely]] {
        if (type.Kind == ETypeKind::Nullable) {
            return EFieldKind::Optional;
        }
        if (form == EFieldForm::Record) {
            return EFieldKind::Records;
        }
        if (type.Kind != ETypeKind::Array) {
            return EFieldKind::Image;
        }
        return form == EFieldForm::List ? EFieldKind::List : EFieldKind::Collection;
    }
    switch (type.Kind) {
        case ETypeKind::Int8:
        case ETypeKind::UInt8:
        case ETypeKind::Int16:
        case ETypeKind::UInt16: return EFieldKind::SmallInt;
        case ETypeKind::Int32: return EFieldKind::Int;
        case ETypeKind::Bool: return EFieldKind::Bool;
        case ETypeKind::UInt32:
        case ETypeKind::Float: return EFieldKind::FourBytes;
        case ETypeKind::UInt64:
        case ETypeKind::Double: return EFieldKind::EightBytes;
        case ETypeKind::Int64: return EFieldKind::Long;
        case ETypeKind::String: return EFieldKind::String;
        case ETypeKind::Array: return KindOfArray(type);
        case ETypeKind::Map: return EFieldKind::Collection;
        case ETypeKind::Nullable: return type.Nullable->Adopt != nullptr ? EFieldKind::Scripts : EFieldKind::Optional;
        case ETypeKind::Any: return EFieldKind::Object;
        default: return type.IsRecord && !type.IsFixedWidth ? EFieldKind::Records : EFieldKind::Image;
    }
}

} // namespace Quarn
