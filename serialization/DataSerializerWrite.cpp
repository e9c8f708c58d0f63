#include "serialization/DataSerializer.h"

#include <cstring>
#include <limits>

#include <fmt/core.h>

#include "base/Errors.h"
#include "base/reflection/TypeAssistant.h"
#include "serialization/FieldKind.h"
#include "serialization/NestingGuard.h"
#include "serialization/VInt.h"

namespace Quarn {
namespace {

using PayloadLength = uint16_t;
constexpr size_t MAX_PAYLOAD = std::numeric_limits<PayloadLength>::max();
constexpr int32_t UNFINISHED_RECORD = std::numeric_limits<int32_t>::max();

[[noreturn]] void ThrowPayloadTooLong(size_t size) {
    throw ArgumentError(fmt::format("a field of {} bytes is longer than the {} that fit", size, MAX_PAYLOAD));
}

PayloadLength CheckedLength(size_t size) {
    if (size > MAX_PAYLOAD) [[unlikely]] {
        ThrowPayloadTooLong(size);
    }
    return static_cast<PayloadLength>(size);
}

/// Writes a field's key and length and answers the room for `room` bytes behind them.
inline uint8_t* PushHead(ByteStream& buffer, uint16_t key, PayloadLength length, size_t room) {
    const uint64_t foldedKey = VInt::Fold(key);
    uint8_t* out = VInt::Encode(foldedKey, buffer.Advance(VInt::SizeOf(foldedKey) + sizeof length + room));
    std::memcpy(out, &length, sizeof length);
    return out + sizeof length;
}

/// For a payload whose size is known beforehand, which saves going back to the head.
inline uint8_t* PushSizedField(ByteStream& buffer, uint16_t key, size_t size) {
    return PushHead(buffer, key, CheckedLength(size), size);
}

inline void PushVIntField(ByteStream& buffer, uint16_t key, int64_t value) {
    const uint64_t folded = VInt::Fold(value);
    VInt::Encode(folded, PushSizedField(buffer, key, VInt::SizeOf(folded)));
}

template <size_t SIZE>
inline void PushBytesField(ByteStream& buffer, uint16_t key, const void* value) {
    std::memcpy(PushSizedField(buffer, key, SIZE), value, SIZE);
}

void PushStringField(ByteStream& buffer, uint16_t key, const std::string& text) {
    const uint64_t count = VInt::Fold(std::ssize(text));
    uint8_t* out = VInt::Encode(count, PushSizedField(buffer, key, VInt::SizeOf(count) + text.size()));
    std::memcpy(out, text.data(), text.size());
}

template <class Payload>
void PushFramed(DataSerializer& serializer, uint16_t key, Payload pushPayload) {
    const int32_t lengthPosition = serializer.BeginPush(key);
    pushPayload();
    serializer.EndPush(lengthPosition);
}

inline void PushImageField(DataSerializer& serializer, uint16_t key, const TypeInfo& type, const void* value) {
    if (type.Image == EImageForm::Exact || type.Kind == ETypeKind::Bool) {
        switch (type.Size) {
            case sizeof(uint8_t): return PushBytesField<sizeof(uint8_t)>(serializer.Buffer, key, value);
            case sizeof(uint32_t): return PushBytesField<sizeof(uint32_t)>(serializer.Buffer, key, value);
            case sizeof(uint64_t): return PushBytesField<sizeof(uint64_t)>(serializer.Buffer, key, value);
            default: break;
        }
    }
    PushFramed(serializer, key, [&] { serializer.Buffer.PushImages(type, value, 1); });
}

bool IsEmptyCollection(const TypeInfo& type, const void* value) {
    return (type.Kind == ETypeKind::Array ? type.Array->Count(value) : type.Map->Count(value)) == 0;
}

void RequirePresent(AnyView element) {
    if (element.Type->Kind == ETypeKind::Nullable && element.Type->Nullable->Get(element.Address) == nullptr) {
        throw ArgumentError("null element in an array of " + element.Type->Element->FullName());
    }
}

void PushScripts(DataSerializer& serializer, AnyView value) {
    if (value.Type->Kind == ETypeKind::Array) {
        serializer.Buffer.PushLength(value.Type->Array->Count(value.Address));
        ForEachElement(value, [&](AnyView element) { PushScripts(serializer, element); });
        return;
    }
    RequirePresent(value);
    const AnyView script = Unwrap(value);
    serializer.Buffer.PushString(TypeAssistant::GetTypeName(*script.Type));
    serializer.PushRecords(*script.Type, script.Address);
}

void PushScriptField(DataSerializer& serializer, uint16_t key, const TypeInfo& type, const void* value) {
    const bool isArray = type.Kind == ETypeKind::Array;
    if (isArray ? !IsEmptyCollection(type, value) : type.Nullable->Get(value) != nullptr) {
        PushFramed(serializer, key, [&] { PushScripts(serializer, {&type, value}); });
    }
}

void PushOptionalField(DataSerializer& serializer, uint16_t key, const TypeInfo& type, const void* holder,
                       EFieldForm form) {
    if (const void* value = type.Nullable->Get(holder)) {
        serializer.PushField(key, *type.Element, value, form);
        return;
    }
    const EFieldKind kind = KindOf(*type.Element, form);
    const bool isCounted = kind == EFieldKind::String || kind == EFieldKind::Collection || kind == EFieldKind::List;
    const bool isRecordArray = kind == EFieldKind::Records && type.Element->Kind == ETypeKind::Array;
    if (kind == EFieldKind::VInts || isRecordArray || (isCounted && serializer.IsDisableOptimize)) {
        PushVIntField(serializer.Buffer, key, 0);
    }
}

void PushObjectField(DataSerializer& serializer, uint16_t key, AnyView holder) {
    if (const AnyView value = Unwrap(holder)) {
        PushFramed(serializer, key, [&] {
            serializer.Buffer.Push(true);
            serializer.Buffer.PushString(TypeAssistant::GetTypeName(*value.Type));
            serializer.Buffer.PushObject(value);
        });
    }
}

void PushRecord(DataSerializer& serializer, const TypeInfo& type, const void* record) {
    if (!type.IsRecord) [[unlikely]] {
        throw TypeError("not a record: " + type.FullName());
    }
    const NestingGuard nesting;
    ByteStream& buffer = serializer.Buffer;
    const int32_t start = buffer.Position;
    buffer.Push(UNFINISHED_RECORD);
    if (type.WriteFields != nullptr) {
        type.WriteFields(record, serializer);
    } else {
        serializer.PushTableFields({&type, record});
    }
    const int32_t end = std::exchange(buffer.Position, start);
    buffer.Push(end - start);
    buffer.Position = end;
}

} // namespace

int32_t DataSerializer::BeginPush(uint16_t key) {
    PushHead(Buffer, key, MAX_PAYLOAD, 0);
    return Buffer.Position - static_cast<int32_t>(sizeof(PayloadLength));
}

void DataSerializer::EndPush(int32_t lengthPosition) {
    const PayloadLength length = CheckedLength(Buffer.Position - lengthPosition - sizeof(PayloadLength));
    const int32_t end = std::exchange(Buffer.Position, lengthPosition);
    Buffer.Push(length);
    Buffer.Position = end;
}

void DataSerializer::PushTableFields(AnyView record) {
    for (const MemberInfo& member : record.Type->Members()) {
        if (member.Key != NO_KEY) {
            PushField(member.Key, *member.Type, member.In(record.Address), member.Options.Form);
        }
    }
}

void DataSerializer::PushField(uint16_t key, const TypeInfo& type, const void* value, EFieldForm form) {
    switch (KindOf(type, form)) {
        case EFieldKind::VInt:
            if (const int64_t number = LoadInteger(type, value); number != 0 || IsDisableOptimize) {
                PushVIntField(Buffer, key, number);
            }
            return;
        case EFieldKind::Long:
            if (LoadInteger(type, value) != 0 || IsDisableOptimize) {
                PushBytesField<sizeof(int64_t)>(Buffer, key, value);
            }
            return;
        case EFieldKind::String:
            if (const auto& text = *static_cast<const std::string*>(value); !text.empty() || IsDisableOptimize) {
                PushStringField(Buffer, key, text);
            }
            return;
        case EFieldKind::VInts:
            if (const auto& numbers = *static_cast<const std::vector<int32_t>*>(value);
                !numbers.empty() || IsDisableOptimize) {
                PushFramed(*this, key, [&] { Buffer.PushVInt(numbers); });
            }
            return;
        case EFieldKind::Collection:
        case EFieldKind::List:
            if (!IsEmptyCollection(type, value) || IsDisableOptimize) {
                PushFramed(*this, key, [&] { Buffer.PushValue(type, value); });
            }
            return;
        case EFieldKind::Image: return PushImageField(*this, key, type, value);
        case EFieldKind::Records: return PushFramed(*this, key, [&] { PushRecords(type, value); });
        case EFieldKind::Scripts: return PushScriptField(*this, key, type, value);
        case EFieldKind::Optional: return PushOptionalField(*this, key, type, value, form);
        case EFieldKind::Object: return PushObjectField(*this, key, {&type, value});
    }
}

void DataSerializer::PushRecords(const TypeInfo& type, const void* value) {
    if (type.Kind == ETypeKind::Array) {
        Buffer.PushLength(type.Array->Count(value));
        ForEachElement({&type, value}, [&](AnyView element) {
            RequirePresent(element);
            PushRecords(*element.Type, element.Address);
        });
    } else if (type.Kind != ETypeKind::Nullable) {
        PushRecord(*this, type, value);
    } else if (const void* record = type.Nullable->Get(value)) {
        PushRecords(*type.Element, record);
    }
}

} // namespace Quarn
