#include "serialization/DataSerializer.h"

#include <cstring>

#include "base/Errors.h"
#include "base/logging/FDebug.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "base/reflection/TypeAssistant.h"
#include "serialization/FieldKind.h"
#include "serialization/NestingGuard.h"
#include "serialization/VInt.h"

namespace Quarn {
namespace {

constexpr int MAX_TOLERATED_ERRORS = 101;

/// The value inside a pointer or an optional, which gets a fresh one when it is empty.
AnyRef GetOrCreate(AnyRef holder) {
    void* value = holder.Type->Nullable->Get(holder.Address);
    return value != nullptr ? AnyRef{holder.Type->Element, value}
                            : TypeAssistant::NewInto(holder, *holder.Type->Element);
}

const TypeInfo& ReadTypeName(ByteStream& buffer) {
    return *TypeAssistant::GetType(buffer.ReadString(), false, true);
}

void ReadScriptsInto(DataSerializer& serializer, AnyRef value) {
    if (value.Type->Kind != ETypeKind::Array) {
        const AnyRef script = TypeAssistant::NewInto(value, ReadTypeName(serializer.Buffer));
        serializer.ReadRecords(*script.Type, script.Address);
        return;
    }
    const size_t count = serializer.Buffer.ReadLength();
    try {
        ResizeAndVisit(value, count, [&](AnyRef element) { ReadScriptsInto(serializer, element); });
    } catch (...) {
        // Nobody expects a null among scripts.
        ResetValue(value);
        throw;
    }
}

void ReadRecordArray(DataSerializer& serializer, AnyRef array) {
    const TypeInfo& type = *array.Type;
    const size_t count = serializer.Buffer.ReadLength(type.Element->Kind == ETypeKind::Array ? 1 : sizeof(int32_t));
    if (type.Array->Count(array.Address) != count) {
        type.Array->Resize(array.Address, 0);
    }
    size_t readCount = 0;
    try {
        ResizeAndVisit(array, count, [&](AnyRef element) {
            serializer.ReadRecords(*element.Type, element.Address);
            ++readCount;
        });
    } catch (...) {
        // What lies behind the damage was never in the data, and may be null.
        type.Array->Resize(array.Address, readCount);
        throw;
    }
}

void AppendToList(ByteStream& buffer, AnyRef list) {
    const TypeInfo& element = *list.Type->Element;
    for (int32_t left = buffer.ReadLength(element.Size); left > 0; --left) {
        buffer.ReadImages(element, AppendElement(list).Address, 1);
    }
}

template <size_t SIZE>
void ReadBytesInto(ByteStream& buffer, void* value) {
    std::memcpy(value, buffer.ReadBytes(SIZE).data(), SIZE);
}

[[gnu::always_inline]] inline void ReadPayloadInto(DataSerializer& serializer, const TypeInfo& type, void* value,
                                                   EFieldForm form) {
    ByteStream& buffer = serializer.Buffer;
    switch (KindOf(type, form)) {
        case EFieldKind::Int: *static_cast<int32_t*>(value) = static_cast<int32_t>(VInt::Read(buffer)); return;
        case EFieldKind::Bool: *static_cast<bool*>(value) = buffer.Read<uint8_t>() != 0; return;
        case EFieldKind::SmallInt: return StoreInteger(type, value, VInt::Read(buffer));
        case EFieldKind::FourBytes: return ReadBytesInto<sizeof(uint32_t)>(buffer, value);
        case EFieldKind::Long:
        case EFieldKind::EightBytes: return ReadBytesInto<sizeof(uint64_t)>(buffer, value);
        case EFieldKind::Image: return buffer.ReadImages(type, value, 1);
        case EFieldKind::String:
        case EFieldKind::Collection: return buffer.ReadValue(type, value);
        case EFieldKind::VInts: return buffer.ReadVInt(*static_cast<std::vector<int32_t>*>(value));
        case EFieldKind::List: return AppendToList(buffer, {&type, value});
        case EFieldKind::Records: return serializer.ReadRecords(type, value);
        case EFieldKind::Scripts: return ReadScriptsInto(serializer, {&type, value});
        case EFieldKind::Optional:
            return serializer.ReadField(*type.Element, GetOrCreate({&type, value}).Address, form);
        case EFieldKind::Object: return serializer.ReadObject(*static_cast<AnyValue*>(value));
    }
}

/// Reads one record. While it does, the stream's `Length` is pulled in to the end of the field at hand, so that a
/// damaged field can take nothing from its neighbours.
class RecordReader {
public:
    RecordReader(DataSerializer& serializer, AnyRef record)
        : mSerializer(serializer),
          mBuffer(serializer.Buffer),
          mRecord(record),
          mMembers(record.Type->Members()),
          mOuterLength(mBuffer.Length) {}

    ~RecordReader() { mBuffer.Length = mOuterLength; }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    void Read() {
        const int32_t start = mBuffer.Position;
        const auto length = mBuffer.Read<int32_t>();
        if (length < 0 || length > mOuterLength - start) [[unlikely]] {
            ThrowBadLength("record", length, mOuterLength - start);
        }
        // The length counts itself: one shorter than that is damage, not a record without fields.
        if (length < static_cast<int32_t>(sizeof(int32_t))) [[unlikely]] {
            throw FormatError(fmt::format("a record of {} bytes is shorter than its own length", length));
        }
        const int32_t end = start + length;
        while (mBuffer.Position < end) {
            mBuffer.Length = end;
            ReadNextField();
        }
    }

private:
    [[gnu::always_inline]] void ReadNextField() {
        const auto key = static_cast<uint16_t>(VInt::Read(mBuffer));
        const auto length = mBuffer.Read<uint16_t>();
        if (length > mBuffer.Remaining()) [[unlikely]] {
            ThrowBadLength("field", length, mBuffer.Remaining());
        }
        const int32_t start = mBuffer.Position;
        const int32_t end = start + length;
        mBuffer.Length = end;
        try {
            ReadPayload(key);
        } catch (const std::exception& error) {
            ReportException(key, error);
            SkipTo(end);
        }
        if (mBuffer.Position != end) [[unlikely]] {
            ReportPosition(key, length, mBuffer.Position == start);
            SkipTo(end);
        }
    }

    [[gnu::always_inline]] void ReadPayload(uint16_t key) {
        if (mRecord.Type->ReadField != nullptr) {
            mRecord.Type->ReadField(mRecord.Address, key, mSerializer);
        } else if (const MemberInfo* member = FindMember(key)) {
            ReadPayloadInto(mSerializer, *member->Type, member->In(mRecord.Address), member->Options.Form);
        }
    }

    /// Fields nearly always come in the order of the table, so the search starts behind the last one.
    const MemberInfo* FindMember(uint16_t key) {
        for (size_t left = key != NO_KEY ? mMembers.size() : 0; left > 0; --left) {
            const MemberInfo& member = mMembers[mNextMember];
            mNextMember = mNextMember + 1 < mMembers.size() ? mNextMember + 1 : 0;
            if (member.Key == key) {
                return &member;
            }
        }
        return nullptr;
    }

    [[gnu::cold]] void ReportPosition(uint16_t key, uint16_t length, bool isUnread) const {
        const std::string text =
            fmt::format("deserialize position error {0}, {1}->{2}\n{3}", length, RecordText(), key, Label());
        if (mSerializer.OnExceptionCallback.ReportPosition) {
            mSerializer.OnExceptionCallback.ReportPosition(text, isUnread);
        } else {
            FDebug::Warn(text);
        }
    }

    [[gnu::cold]] void ReportException(uint16_t key, const std::exception& error) const {
        const std::string text = fmt::format("deserialize exception: {0}[{1}] {2}\n{3}", RecordText(), key,
                                             FDebug::Describe(error), Label());
        if (mSerializer.OnExceptionCallback.Report) {
            mSerializer.OnExceptionCallback.Report(text);
        } else {
            FDebug::Error(text);
        }
    }

    void SkipTo(int32_t fieldEnd) {
        mBuffer.Position = fieldEnd;
        if (++mErrorCount > MAX_TOLERATED_ERRORS) {
            throw FormatError("error count overflow");
        }
    }

    [[noreturn]] static void ThrowBadLength(std::string_view what, int32_t length, int32_t remaining) {
        throw FormatError(fmt::format("a {} of {} bytes does not fit the {} that remain", what, length, remaining));
    }

    std::string RecordText() const { return SystemMethodExtensions::ValueText(mRecord); }
    const std::string& Label() const { return mSerializer.OnExceptionCallback.Label; }

    const NestingGuard mNesting;
    DataSerializer& mSerializer;
    ByteStream& mBuffer;
    AnyRef mRecord;
    std::span<const MemberInfo> mMembers;
    size_t mNextMember = 0;
    int32_t mOuterLength;
    int mErrorCount = 0;
};

} // namespace

int32_t DataSerializer::DeserializeValue(AnyRef target, std::span<const uint8_t> bytes, int32_t position,
                                         ExceptionCallback onException) {
    if (bytes.empty()) {
        return 0;
    }
    ByteStream buffer(bytes);
    buffer.Position = position;
    DataSerializer(buffer, std::move(onException)).ReadRecords(*target.Type, target.Address);
    return buffer.Position;
}

std::unique_ptr<IDataSerializable> DataSerializer::ReadScript() {
    std::unique_ptr<IDataSerializable> script;
    Read(script);
    return script;
}

std::vector<std::unique_ptr<IDataSerializable>> DataSerializer::ReadScripts() {
    std::vector<std::unique_ptr<IDataSerializable>> scripts;
    Read(scripts);
    return scripts;
}

AnyValue DataSerializer::ReadObject() {
    return Buffer.Read<bool>() ? Buffer.ReadObject(ReadTypeName(Buffer)) : AnyValue();
}

void DataSerializer::ReadTableField(AnyRef record, uint16_t key) {
    for (const MemberInfo& member : record.Type->Members()) {
        if (member.Key == key && key != NO_KEY) {
            return ReadField(*member.Type, member.In(record.Address), member.Options.Form);
        }
    }
}

void DataSerializer::ReadField(const TypeInfo& type, void* value, EFieldForm form) {
    ReadPayloadInto(*this, type, value, form);
}

void DataSerializer::ReadRecords(const TypeInfo& type, void* value) {
    if (type.IsRecord) {
        RecordReader(*this, {&type, value}).Read();
    } else if (type.Kind == ETypeKind::Array) {
        ReadRecordArray(*this, {&type, value});
    } else if (type.Kind == ETypeKind::Nullable) {
        ReadRecords(*type.Element, GetOrCreate({&type, value}).Address);
    } else {
        throw TypeError("not a record: " + type.FullName());
    }
}

} // namespace Quarn
