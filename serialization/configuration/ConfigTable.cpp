/*
 * Keeps one table per type and turns stored bytes into records. Loading decodes an entry at once,
 * unless its flags ask for raw or compressed bytes; then `Decoded` does it at first access.
 * `Clear` and `Store` both raise one revision counter shared by all tables, which tells caches
 * that their results are stale.
 */
#include "serialization/configuration/ConfigTable.h"

#include <algorithm>
#include <deque>

#include "base/Errors.h"
#include "base/logging/FDebug.h"
#include "serialization/DataSerializer.h"

namespace Quarn {
namespace {

/// A deque, since tables must stay where they are.
std::deque<ConfigTable>& Tables() {
    static std::deque<ConfigTable> tables;
    return tables;
}

uint64_t& RevisionCounter() {
    // Starts at 1 because a `ConfigCache` starts at 0 and must find a difference at its first use.
    static uint64_t revision = 1;
    return revision;
}

EValueFlags Without(EValueFlags flags, EValueFlags dropped) {
    return static_cast<EValueFlags>(static_cast<uint8_t>(flags) & ~static_cast<uint8_t>(dropped));
}

} // namespace

ConfigTable& ConfigTable::Of(const TypeInfo& type) {
    // Types are told apart by address, and a new one gets its table here. The search is linear,
    // but `Config<T>` keeps the reference after its first call.
    const auto found = std::ranges::find_if(Tables(), [&](const ConfigTable& table) { return &table.mType == &type; });
    return found != Tables().end() ? *found : Tables().emplace_back(type);
}

std::vector<ConfigTable*> ConfigTable::All() {
    std::vector<ConfigTable*> tables;
    for (ConfigTable& table : Tables()) {
        tables.push_back(&table);
    }
    return tables;
}

uint64_t ConfigTable::Revision() {
    return RevisionCounter();
}

int32_t ConfigTable::ReadEnd(ByteStream& stream) {
    const auto end = stream.Read<int32_t>();
    // Ends are absolute positions, and `Position` is already behind the field. A field read at 10
    // leaves it at 14, so 14 is the smallest valid end and means an empty table.
    if (end < stream.Position || end > stream.Length) {
        throw FormatError(fmt::format("an end of {} lies outside {} to {}", end, stream.Position, stream.Length));
    }
    return end;
}

int32_t ConfigTable::DeserializeConfig(ByteStream stream) {
    // Read before `Clear`, so a broken end field throws while the old records are still there.
    stream.Length = ReadEnd(stream);
    Clear();
    while (stream.Remaining() > 0) {
        const auto flags = stream.Read<EValueFlags>();
        const auto key = stream.Read<uint32_t>();
        Value& value = Store(key, flags, stream.ReadArray<uint8_t>());
        if (!HasAny(flags, EValueFlags::StoreRawData | EValueFlags::CompressRawData)) {
            DecodeAtLoad(value);
        }
    }
    return stream.Position;
}

// Only the bytes are stored, so a later lookup gives a record decoded from them and not the
// caller's object.
void ConfigTable::Add(uint32_t key, const void* record) {
    ByteStream bytes;
    DataSerializer(bytes).PushRecords(mType, record);
    Store(key, EValueFlags::StoreRawData, bytes.ToArray());
}

void ConfigTable::Clear() {
    ++RevisionCounter();
    mValues.Clear();
    mBottomKey = 0;
}

void* ConfigTable::Find(uint32_t key) {
    Value* value = mValues.Find(key);
    return value != nullptr ? Decoded(*value) : nullptr;
}

void* ConfigTable::Get(uint32_t key) {
    return Decoded(Require(key));
}

AnyValue ConfigTable::Peek(uint32_t key) const {
    const Value* stored = mValues.Find(key);
    if (stored == nullptr || stored->Data) {
        return stored != nullptr ? stored->Data : AnyValue();
    }
    // `Decoded` changes flags and bytes, so it works on a copy here.
    Value copy = *stored;
    Decoded(copy);
    return copy.Data;
}

void ConfigTable::Copy(uint32_t key, void* to) {
    Value& value = Require(key);
    Decompress(value);
    DataSerializer::DeserializeValue({&mType, to}, value.RawData);
}

ConfigTable::Value& ConfigTable::Store(uint32_t key, EValueFlags flags, std::vector<uint8_t> bytes) {
    ++RevisionCounter();
    mBottomKey = key;
    return mValues.Add(key, {key, flags, std::move(bytes)});
}

ConfigTable::Value& ConfigTable::Require(uint32_t key) {
    Value* value = mValues.Find(key);
    if (value == nullptr) {
        throw AssertionError(fmt::format("{0} not found key: {1}", mType.Name(), key));
    }
    return *value;
}

void ConfigTable::DecodeAtLoad(Value& value) const {
    const std::string label = fmt::format("{0}->{1}", mType.Name(), value.Key);
    try {
        const AnyValue record = AnyValue::New(mType);
        DataSerializer::DeserializeValue(record.Ref(), value.RawData, 0, {label});
        // Success trades the bytes for the record, which later lookups return directly.
        value = {value.Key, EValueFlags::DeserializedData, {}, record};
    } catch (const std::exception& error) {
        // The stream may have set this flag. Left on, it would make `Decoded` skip the bytes and
        // answer a fresh record; without it, the next access decodes the kept bytes again, outside
        // this catch.
        value.Flags = Without(value.Flags, EValueFlags::DeserializedData);
        FDebug::Error("deserialize config error: {0}\n{1}", label, FDebug::Describe(error));
    }
}

void* ConfigTable::Decoded(Value& value) const {
    if (value.Data) {
        return value.Data.Ref().Address;
    }
    Decompress(value);
    // The record is in place before its bytes are read, so a lookup of the same entry during
    // decoding gets this record instead of starting over.
    value.Data = AnyValue::New(mType);
    if (!HasAny(value.Flags, EValueFlags::DeserializedData)) {
        value.Flags = value.Flags | EValueFlags::DeserializedData;
        DataSerializer::DeserializeValue(value.Data.Ref(), value.RawData);
        if (!HasAny(value.Flags, EValueFlags::StoreRawData)) {
            // Assigning a new vector gives the memory back, where `clear` would keep the capacity.
            value.RawData = std::vector<uint8_t>();
        }
    }
    return value.Data.Ref().Address;
}

void ConfigTable::Decompress(Value& value) {
    if (HasAny(value.Flags, EValueFlags::CompressRawData)) {
        value.RawData = ByteStream(value.RawData).ReadAndDecompression();
        // The flag goes together with the packed form; otherwise the next call would try to unpack
        // plain bytes.
        value.Flags = Without(value.Flags, EValueFlags::CompressRawData);
    }
}

} // namespace Quarn
