#include "serialization/DataSerializer.h"

#include <algorithm>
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

[[noreturn]] void ThrowNullElement(const TypeInfo& pointer) {
    throw ArgumentError("null element in an array of " + pointer.Element->FullName());
}

PayloadLength CheckedLength(size_t size) {
    if (size > MAX_PAYLOAD) [[unlikely]] {
        ThrowPayloadTooLong(size);
    }
    return static_cast<PayloadLength>(size);
}

template <class T>
uint8_t* Put(uint8_t* out, T value) {
    std::memcpy(out, &value, sizeof value);
    return out + sizeof value;
}

size_t CountOf(const TypeInfo& collection, const void* value) {
    return collection.Kind == ETypeKind::Array ? collection.Array->Count(value) : collection.Map->Count(value);
}

bool IsNull(const TypeInfo& type, const void* value) {
    return type.Kind == ETypeKind::Nullable && type.Nullable->Get(value) == nullptr;
}

/// Writes straight into the stream's storage. Each function takes the place to write at and answers the place behind
/// what it wrote: a cursor kept in the stream would have to be loaded anew after every byte, which doubles the time.
/// The storage may move while a payload is written, so what must be filled in later is remembered as an offset.
class RecordWriter {
public:
    explicit RecordWriter(DataSerializer& serializer)
        : mSerializer(serializer), mBuffer(serializer.Buffer), mKeepsEmpty(serializer.IsDisableOptimize) {}

    uint8_t* Open() {
        const std::span<uint8_t> room = mBuffer.Room();
        mStart = room.data() - mBuffer.Position;
        mLimit = room.data() + room.size();
        return room.data();
    }

    void Commit(uint8_t* out) { mBuffer.Advance(out - mStart - mBuffer.Position); }

    [[gnu::always_inline]] uint8_t* Head(uint8_t* out, uint16_t key, PayloadLength length, size_t room) {
        const uint64_t folded = VInt::Fold(key);
        if (folded < VInt::MORE) [[likely]] {
            return Put(Put(Reserve(out, 1 + sizeof length + room), static_cast<uint8_t>(folded)), length);
        }
        return Put(VInt::Encode(folded, Reserve(out, VInt::SizeOf(folded) + sizeof length + room)), length);
    }

    [[gnu::always_inline]] uint8_t* TableFields(uint8_t* out, std::span<const MemberInfo> members, const void* record) {
        for (const MemberInfo& member : members) {
            if (member.Key != NO_KEY) [[likely]] {
                out = Field(out, member.Key, *member.Type, member.In(record), member.Options.Form);
            }
        }
        return out;
    }

    [[gnu::always_inline]] uint8_t* Field(uint8_t* out, uint16_t key, const TypeInfo& type, const void* value,
                                          EFieldForm form) {
        switch (const EFieldKind kind = KindOf(type, form)) {
            case EFieldKind::Int: return VIntField(out, key, *static_cast<const int32_t*>(value));
            case EFieldKind::SmallInt: return VIntField(out, key, LoadInteger(type, value));
            case EFieldKind::Long: return LongField(out, key, value);
            case EFieldKind::Bool: return BytesField(out, key, value, sizeof(bool));
            case EFieldKind::FourBytes: return BytesField(out, key, value, sizeof(uint32_t));
            case EFieldKind::EightBytes: return BytesField(out, key, value, sizeof(uint64_t));
            case EFieldKind::String: return StringField(out, key, *static_cast<const std::string*>(value));
            case EFieldKind::Image: return ImageField(out, key, type, value);
            case EFieldKind::Collection:
            case EFieldKind::List: return CollectionField(out, key, type, value);
            case EFieldKind::Records: return RecordField(out, key, type, value);
            case EFieldKind::Optional: return OptionalField(out, key, type, value, form);
            default: return RareField(out, key, kind, {&type, value});
        }
    }

    uint8_t* Records(uint8_t* out, const TypeInfo& type, const void* value) {
        if (type.IsRecord) {
            const NestingGuard nesting;
            return Record(out, type, type.Members(), value);
        }
        if (type.Kind == ETypeKind::Array) {
            return RecordArray(out, type, value);
        }
        if (type.Kind != ETypeKind::Nullable) {
            throw TypeError("not a record: " + type.FullName());
        }
        const void* record = type.Nullable->Get(value);
        return record != nullptr ? Records(out, *type.Element, record) : out;
    }

private:
    [[gnu::always_inline]] uint8_t* Reserve(uint8_t* out, size_t size) {
        if (size > static_cast<size_t>(mLimit - out)) [[unlikely]] {
            return Grow(out, size);
        }
        return out;
    }

    [[gnu::noinline]] uint8_t* Grow(uint8_t* out, size_t size) {
        return ThroughStream(out, [&] { mBuffer.SetCapacity(mBuffer.Position + static_cast<int32_t>(size)); });
    }

    /// Lets ordinary stream operations write at the cursor.
    template <class Write>
    uint8_t* ThroughStream(uint8_t* out, Write write) {
        Commit(out);
        write();
        return Open();
    }

    template <class Write>
    uint8_t* FieldThroughStream(uint8_t* out, uint16_t key, Write write) {
        out = Head(out, key, MAX_PAYLOAD, 0);
        const ptrdiff_t payload = out - mStart;
        return EndField(ThroughStream(out, write), payload);
    }

    uint8_t* EndField(uint8_t* out, ptrdiff_t payload) {
        Put(mStart + payload - sizeof(PayloadLength), CheckedLength(out - mStart - payload));
        return out;
    }

    [[gnu::always_inline]] uint8_t* VIntField(uint8_t* out, uint16_t key, int64_t value) {
        if (value == 0 && !mKeepsEmpty) {
            return out;
        }
        const uint64_t folded = VInt::Fold(value);
        const size_t size = VInt::SizeOf(folded);
        return VInt::Encode(folded, Head(out, key, static_cast<PayloadLength>(size), size));
    }

    [[gnu::always_inline]] uint8_t* BytesField(uint8_t* out, uint16_t key, const void* bytes, size_t size) {
        out = Head(out, key, CheckedLength(size), size);
        std::memcpy(out, bytes, size);
        return out + size;
    }

    uint8_t* LongField(uint8_t* out, uint16_t key, const void* value) {
        int64_t number = 0;
        std::memcpy(&number, value, sizeof number);
        return number != 0 || mKeepsEmpty ? BytesField(out, key, value, sizeof number) : out;
    }

    [[gnu::always_inline]] uint8_t* CountedField(uint8_t* out, uint16_t key, size_t count, const void* bytes,
                                                 size_t size) {
        const uint64_t folded = VInt::Fold(static_cast<int64_t>(count));
        const PayloadLength length = CheckedLength(VInt::SizeOf(folded) + size);
        out = VInt::Encode(folded, Head(out, key, length, length));
        return std::copy_n(static_cast<const uint8_t*>(bytes), size, out);
    }

    uint8_t* ZeroCountField(uint8_t* out, uint16_t key) { return CountedField(out, key, 0, nullptr, 0); }

    uint8_t* StringField(uint8_t* out, uint16_t key, const std::string& text) {
        return !text.empty() || mKeepsEmpty ? CountedField(out, key, text.size(), text.data(), text.size()) : out;
    }

    uint8_t* ImageField(uint8_t* out, uint16_t key, const TypeInfo& type, const void* value) {
        if (type.Image == EImageForm::Exact) {
            return BytesField(out, key, value, type.Size);
        }
        return FieldThroughStream(out, key, [&] { mBuffer.PushImages(type, value, 1); });
    }

    uint8_t* CollectionField(uint8_t* out, uint16_t key, const TypeInfo& type, const void* value) {
        const size_t count = CountOf(type, value);
        if (count == 0 && !mKeepsEmpty) {
            return out;
        }
        if (type.Kind == ETypeKind::Array && type.Element->Image == EImageForm::Exact) {
            return CountedField(out, key, count, type.Array->Data(value), count * type.Element->Size);
        }
        return FieldThroughStream(out, key, [&] { mBuffer.PushValue(type, value); });
    }

    uint8_t* RecordField(uint8_t* out, uint16_t key, const TypeInfo& type, const void* value) {
        out = Head(out, key, MAX_PAYLOAD, 0);
        const ptrdiff_t payload = out - mStart;
        return EndField(Records(out, type, value), payload);
    }

    uint8_t* OptionalField(uint8_t* out, uint16_t key, const TypeInfo& type, const void* holder, EFieldForm form) {
        if (const void* value = type.Nullable->Get(holder)) {
            return ThroughStream(out, [&] { mSerializer.PushField(key, *type.Element, value, form); });
        }
        const EFieldKind kind = KindOf(*type.Element, form);
        const bool isCounted = kind == EFieldKind::String || kind == EFieldKind::Collection || kind == EFieldKind::List;
        const bool isRecordArray = kind == EFieldKind::Records && type.Element->Kind == ETypeKind::Array;
        return kind == EFieldKind::VInts || isRecordArray || (isCounted && mKeepsEmpty) ? ZeroCountField(out, key)
                                                                                        : out;
    }

    [[gnu::noinline]] uint8_t* RareField(uint8_t* out, uint16_t key, EFieldKind kind, AnyView value) {
        const bool isArray = value.Type->Kind == ETypeKind::Array;
        const bool isEmpty = isArray ? CountOf(*value.Type, value.Address) == 0 : !Unwrap(value);
        if (isEmpty && !(kind == EFieldKind::VInts && mKeepsEmpty)) {
            return out;
        }
        return FieldThroughStream(out, key, [&] {
            if (kind == EFieldKind::VInts) {
                mBuffer.PushVInt(value.Get<std::vector<int32_t>>());
            } else if (kind == EFieldKind::Scripts) {
                PushScripts(value);
            } else {
                PushObject(Unwrap(value));
            }
        });
    }

    void PushScripts(AnyView value) {
        if (value.Type->Kind == ETypeKind::Array) {
            mBuffer.PushLength(CountOf(*value.Type, value.Address));
            ForEachElement(value, [&](AnyView element) { PushScripts(element); });
        } else if (const AnyView script = Unwrap(value)) {
            mBuffer.PushString(TypeAssistant::GetTypeName(*script.Type));
            mSerializer.PushRecords(*script.Type, script.Address);
        } else {
            ThrowNullElement(*value.Type);
        }
    }

    void PushObject(AnyView value) {
        mBuffer.Push(true);
        mBuffer.PushString(TypeAssistant::GetTypeName(*value.Type));
        mBuffer.PushObject(value);
    }

    [[gnu::noinline]] uint8_t* OwnFields(uint8_t* out, const TypeInfo& type, const void* record) {
        return ThroughStream(out, [&] { type.WriteFields(record, mSerializer); });
    }

    [[gnu::always_inline]] uint8_t* Record(uint8_t* out, const TypeInfo& type, std::span<const MemberInfo> members,
                                           const void* record) {
        out = Reserve(out, sizeof UNFINISHED_RECORD);
        const ptrdiff_t start = out - mStart;
        out = Put(out, UNFINISHED_RECORD);
        if (type.WriteFields != nullptr) {
            out = OwnFields(out, type, record);
        } else {
            out = TableFields(out, members, record);
        }
        Put(mStart + start, static_cast<int32_t>(out - mStart - start));
        return out;
    }

    [[gnu::noinline]] uint8_t* RecordArray(uint8_t* out, const TypeInfo& type, const void* array) {
        const TypeInfo& element = *type.Element;
        const size_t count = type.Array->Count(array);
        const uint64_t folded = VInt::Fold(static_cast<int64_t>(count));
        out = VInt::Encode(folded, Reserve(out, VInt::SizeOf(folded)));
        const auto* item = static_cast<const std::byte*>(type.Array->Data(array));
        const std::byte* end = item + count * element.Size;
        if (element.IsRecord && count > 0) {
            const NestingGuard nesting;
            for (const std::span<const MemberInfo> members = element.Members(); item != end; item += element.Size) {
                out = Record(out, element, members, item);
            }
            return out;
        }
        for (; item != end; item += element.Size) {
            if (IsNull(element, item)) {
                ThrowNullElement(element);
            }
            out = Records(out, element, item);
        }
        return out;
    }

    DataSerializer& mSerializer;
    ByteStream& mBuffer;
    bool mKeepsEmpty;
    uint8_t* mStart = nullptr;
    uint8_t* mLimit = nullptr;
};

} // namespace

int32_t DataSerializer::BeginPush(uint16_t key) {
    RecordWriter writer(*this);
    writer.Commit(writer.Head(writer.Open(), key, MAX_PAYLOAD, 0));
    return Buffer.Position - static_cast<int32_t>(sizeof(PayloadLength));
}

void DataSerializer::EndPush(int32_t lengthPosition) {
    const PayloadLength length = CheckedLength(Buffer.Position - lengthPosition - sizeof(PayloadLength));
    const int32_t end = std::exchange(Buffer.Position, lengthPosition);
    Buffer.Push(length);
    Buffer.Position = end;
}

void DataSerializer::PushTableFields(AnyView record) {
    RecordWriter writer(*this);
    writer.Commit(writer.TableFields(writer.Open(), record.Type->Members(), record.Address));
}

void DataSerializer::PushField(uint16_t key, const TypeInfo& type, const void* value, EFieldForm form) {
    RecordWriter writer(*this);
    writer.Commit(writer.Field(writer.Open(), key, type, value, form));
}

void DataSerializer::PushRecords(const TypeInfo& type, const void* value) {
    RecordWriter writer(*this);
    writer.Commit(writer.Records(writer.Open(), type, value));
}

} // namespace Quarn
