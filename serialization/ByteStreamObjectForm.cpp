#include "serialization/ByteStream.h"

#include "base/Errors.h"
#include "base/reflection/TypeAssistant.h"
#include "serialization/DataSerializer.h"
#include "serialization/NestingGuard.h"

namespace Quarn {
namespace {

/// Whether the object form is the value's plain form. Enumerations and unsigned 64-bit integers have none.
bool IsScalar(const TypeInfo& type) {
    using enum ETypeKind;
    const ETypeKind kind = type.Kind;
    return kind == Bool || kind == Float || kind == Double || kind == String || (type.IsInteger() && kind != UInt64);
}

void ReadContent(ByteStream& stream, AnyRef value, const ByteStream::ReadUnknowType& readUnknown) {
    const TypeInfo& type = *value.Type;
    if (IsScalar(type)) {
        stream.ReadValue(type, value.Address);
    } else if (type.Kind == ETypeKind::Nullable) {
        ReadContent(stream, TypeAssistant::NewInto(value, *type.Element), readUnknown);
    } else if (type.Kind == ETypeKind::Map) {
        const NestingGuard nesting;
        const AnyValue key = AnyValue::New(*type.Key);
        for (int32_t left = stream.ReadLength(); left > 0; --left) {
            stream.ReadObject(key.Ref(), readUnknown);
            stream.ReadObject({type.Element, type.Map->GetOrAdd(value.Address, key.Ref().Address)}, readUnknown);
        }
    } else if (type.Kind == ETypeKind::Array) {
        const NestingGuard nesting;
        ResizeAndVisit(value, stream.ReadLength(), [&](AnyRef item) { stream.ReadObject(item, readUnknown); });
    } else if (readUnknown) {
        readUnknown(stream, value);
    } else if (type.IsRecord) {
        DataSerializer(stream).ReadRecords(type, value.Address);
    } else {
        throw TypeError("unknow type:" + type.FullName());
    }
}

} // namespace

void ByteStream::PushObject(AnyView value, const PushUnknowType& pushUnknown) {
    value = Unwrap(value);
    Push(static_cast<bool>(value));
    if (!value) {
        return;
    }
    const TypeInfo& type = *value.Type;
    if (IsScalar(type)) {
        PushValue(type, value.Address);
    } else if (type.Kind == ETypeKind::Map) {
        const NestingGuard nesting;
        PushLength(type.Map->Count(value.Address));
        ForEachEntry(value, [&](AnyView key, AnyView item) {
            PushObject(key, pushUnknown);
            PushObject(item, pushUnknown);
        });
    } else if (type.Kind == ETypeKind::Array) {
        const NestingGuard nesting;
        PushLength(type.Array->Count(value.Address));
        ForEachElement(value, [&](AnyView item) { PushObject(item, pushUnknown); });
    } else if (pushUnknown) {
        pushUnknown(*this, value);
    } else if (type.IsRecord) {
        DataSerializer(*this).PushRecords(type, value.Address);
    } else {
        throw TypeError("unknow type: " + type.FullName());
    }
}

AnyValue ByteStream::ReadObject(const TypeInfo& valueType, const ReadUnknowType& readUnknown) {
    if (!Read<bool>()) {
        return {};
    }
    AnyValue value = AnyValue::New(valueType);
    ReadContent(*this, value.Ref(), readUnknown);
    return value;
}

void ByteStream::ReadObject(AnyRef value, const ReadUnknowType& readUnknown) {
    ResetValue(value);
    if (Read<bool>()) {
        ReadContent(*this, value, readUnknown);
    }
}

} // namespace Quarn
