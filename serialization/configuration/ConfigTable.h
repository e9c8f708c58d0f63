#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/collections/SlimDictionary.h"
#include "base/reflection/AnyValue.h"

namespace Quarn {

class ByteStream;
class ConfigRow;

/// The bits of a table entry.
enum class EValueFlags : uint8_t {
    None = 0,
    /// Keep the record's bytes after decoding, for `Copy`.
    StoreRawData = 1,
    CompressRawData = 2,
    DeserializedData = 4,
};

constexpr EValueFlags operator|(EValueFlags left, EValueFlags right) {
    return static_cast<EValueFlags>(static_cast<uint8_t>(left) | static_cast<uint8_t>(right));
}

constexpr bool HasAny(EValueFlags flags, EValueFlags wanted) {
    return (static_cast<uint8_t>(flags) & static_cast<uint8_t>(wanted)) != 0;
}

/// Tells the configuration builder where a table's source is and how it is read.
struct ConfigAttribute {
    std::string ModuleName;
    EValueFlags Flags = EValueFlags::None;
    /// Fills a fresh record from a whole row and answers its sid.
    uint32_t (*CustomDeserializeMethod)(AnyRef record, const ConfigRow& row) = nullptr;
    /// Is offered each cell first, and answers whether it took it.
    bool (*CustomDeserializeFieldMethod)(AnyRef record, std::string_view name, std::string_view text) = nullptr;
};

/// The records of one type by sid, in the order of the stream: the untyped core of `Config<T>`. A record stays at its
/// address until the table is loaded again or cleared. Main thread only.
class ConfigTable {
public:
    /// The one table of a record type.
    static ConfigTable& Of(const TypeInfo& type);
    /// Every table that was ever asked for, oldest first.
    static std::vector<ConfigTable*> All();
    /// Changes whenever any table gains or loses entries, and is never 0.
    static uint64_t Revision();

    /// Set for the tables that the builder writes.
    std::optional<ConfigAttribute> Attribute;

    explicit ConfigTable(const TypeInfo& type) : mType(type) {}

    const TypeInfo& Type() const { return mType; }
    int Count() const { return mValues.Count(); }
    uint32_t BottomKey() const { return mBottomKey; }
    bool Contains(uint32_t key) const { return mValues.ContainsKey(key); }

    /// Reads the end position of a table or of the whole stream, and throws a `FormatError` unless it lies ahead.
    static int32_t ReadEnd(ByteStream& stream);

    /// Replaces the entries by those of the table at the stream's position, and answers the position behind it.
    int32_t DeserializeConfig(ByteStream stream);
    /// Adds or replaces one entry, as if the stream had held this record.
    void Add(uint32_t key, const void* record);
    void Clear();

    /// The decoded record. `Find` answers null for an unknown sid, `Get` fails an assertion.
    void* Find(uint32_t key);
    void* Get(uint32_t key);
    /// The record if it is decoded already, else one that is decoded for the caller alone.
    AnyValue Peek(uint32_t key) const;
    void Copy(uint32_t key, void* to);

    uint32_t KeyAt(int index) const { return mValues.GetEntryValue(index).Key; }
    void* RecordAt(int index) { return Decoded(mValues.GetEntryValue(index)); }

private:
    struct Value {
        uint32_t Key = 0;
        EValueFlags Flags = EValueFlags::None;
        std::vector<uint8_t> RawData;
        AnyValue Data;
    };

    Value& Store(uint32_t key, EValueFlags flags, std::vector<uint8_t> bytes);
    Value& Require(uint32_t key);
    void DecodeAtLoad(Value& value) const;
    void* Decoded(Value& value) const;
    static void Decompress(Value& value);

    const TypeInfo& mType;
    /// Nothing is ever removed, so the slots count from 0 without gaps.
    SlimDictionary<uint32_t, Value> mValues;
    uint32_t mBottomKey = 0;
};

} // namespace Quarn
