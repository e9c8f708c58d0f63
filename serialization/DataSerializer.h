#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "serialization/ByteStream.h"
#include "serialization/IDataSerializable.h"

namespace Quarn {

/// Where the reader reports the fields that it had to skip.
struct ExceptionCallback {
    /// Names what is being read; ends every report.
    std::string Label;
    /// Gets the failures; the error log when empty.
    std::function<void(const std::string& text)> Report;
    /// Gets the fields that did not read exactly their length; the warning log when empty. `isUnread` tells a field
    /// that the record took nothing of, as it does for a key that it does not know, from one that it read in part.
    std::function<void(const std::string& text, bool isUnread)> ReportPosition;
};

/// Writes and reads records in the tagged format (docs/records.md). A field's form follows from its C++ type.
///
/// Most code needs only the static `Serialize` and `Deserialize`. The members are for records that write their own
/// `SerializeDataFields` and `DeserializeDataField`.
///
/// Reading leaves absent fields as they were, and reports and skips a field that it cannot read. A broken frame, or
/// the 102nd bad field of one record, throws a `FormatError`.
class DataSerializer {
public:
    /// Also writes the zeros and empty collections that are normally left out.
    bool IsDisableOptimize = false;
    ByteStream& Buffer;
    ExceptionCallback OnExceptionCallback;

    explicit DataSerializer(ByteStream& buffer) : Buffer(buffer) {}
    DataSerializer(ByteStream& buffer, ExceptionCallback onException)
        : Buffer(buffer), OnExceptionCallback(std::move(onException)) {}

    /// The target is a record, a pointer or optional of one, or a vector of these.
    template <class T>
    static ByteStream Serialize(const T& target) {
        ByteStream buffer;
        Serialize(target, buffer);
        return buffer;
    }

    template <class T>
    static void Serialize(const T& target, ByteStream& buffer) {
        DataSerializer(buffer).PushData(target);
    }

    template <class T>
    static ByteStreamPoolAllocator PoolSerialize(const T& target) {
        ByteStreamPoolAllocator pooled = ByteStreamPoolAllocator::Create(sizeof(T));
        Serialize(target, pooled.Stream);
        return pooled;
    }

    /// Reads from `buffer.Position` without moving it, and answers the position behind the record. An empty buffer
    /// answers 0 and leaves the target alone.
    template <class T>
    static int32_t Deserialize(T& target, const ByteStream& buffer, ExceptionCallback onException = {}) {
        return DeserializeValue({&TypeOf<T>(), &target}, buffer.Span(), buffer.Position, std::move(onException));
    }

    template <class T>
    static int32_t Deserialize(T& target, std::span<const uint8_t> bytes, ExceptionCallback onException = {}) {
        return DeserializeValue({&TypeOf<T>(), &target}, bytes, 0, std::move(onException));
    }

    static int32_t DeserializeValue(AnyRef target, std::span<const uint8_t> bytes, int32_t position = 0,
                                    ExceptionCallback onException = {});

    /// Writes a field's head and answers what `EndPush` needs once the payload is written. A payload of more than
    /// 65,535 bytes throws an `ArgumentError`.
    int32_t BeginPush(uint16_t key);
    void EndPush(int32_t lengthPosition);

    /// Writes one field of any kind, unless it is one that is left out.
    template <class T>
    void Push(uint16_t key, const T& value, EFieldForm form = EFieldForm::ByType) {
        PushField(key, TypeOf<T>(), &value, form);
    }

    /// Reads the payload that `Push` wrote for the same type and form.
    template <class T>
    void Read(T& value, EFieldForm form = EFieldForm::ByType) {
        ReadField(TypeOf<T>(), &value, form);
    }

    template <class T>
    void PushData(uint16_t key, const T& value) {
        Push(key, value, EFieldForm::Record);
    }

    /// Without a key: one record, or a count and that many.
    template <class T>
    void PushData(const T& value) {
        PushRecords(TypeOf<T>(), &value);
    }

    template <class T>
    void ReadData(T& value) {
        ReadRecords(TypeOf<T>(), &value);
    }

    /// A pointer to an `IDataSerializable`, or a vector of them: each as its type name and its record.
    template <class T>
    void PushScript(uint16_t key, const T& script) {
        Push(key, script);
    }

    template <class T>
    void ReadScript(T& script) {
        Read(script);
    }

    std::unique_ptr<IDataSerializable> ReadScript();
    std::vector<std::unique_ptr<IDataSerializable>> ReadScripts();

    /// Any value, as its type name and its object form.
    void PushObject(uint16_t key, const AnyValue& value) { Push(key, value); }
    AnyValue ReadObject();
    void ReadObject(AnyValue& value) { value = ReadObject(); }

    /// The regular part of an irregular record: the fields that its table gives a key.
    void PushTableFields(AnyView record);
    void ReadTableField(AnyRef record, uint16_t key);

    /// The forms above, for types that are known only at run time.
    void PushField(uint16_t key, const TypeInfo& type, const void* value, EFieldForm form);
    void ReadField(const TypeInfo& type, void* value, EFieldForm form);
    void PushRecords(const TypeInfo& type, const void* value);
    void ReadRecords(const TypeInfo& type, void* value);

    std::string ToString() const { return Buffer.ToString(); }
};

} // namespace Quarn
