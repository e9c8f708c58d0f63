#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/reflection/TypeAssistant.h"
#include "serialization/configuration/ConfigTable.h"

namespace Quarn {

/// The table of the configuration records of type T, by sid; `Config<>` is the loader that fills all tables.
/// Records are shared by everyone and stay at their address until their table is loaded again. Main thread only.
template <class T = void>
class Config {
public:
    struct Entry {
        uint32_t Key;
        T& Value;
    };

    /// Walks the table in the order of the stream, decoding as it goes: with `Next`, or as a range of `Entry`.
    class Iterator {
    public:
        /// Decodes the entry that it reaches, as every other way to an entry does.
        bool Next() {
            if (++mIndex >= Table().Count()) {
                return false;
            }
            Table().RecordAt(mIndex);
            return true;
        }
        uint32_t Key() const { return Table().KeyAt(mIndex); }
        T& ValueRef() const { return *static_cast<T*>(Table().RecordAt(mIndex)); }
        T Value() const { return ValueRef(); }
        std::string ToString() const { return "{" + ToText(Key()) + ":" + ToText(ValueRef()) + "}"; }

        Iterator begin() const { return ++Iterator(*this); }
        std::default_sentinel_t end() const { return {}; }
        Entry operator*() const { return {Key(), ValueRef()}; }
        bool operator==(std::default_sentinel_t) const { return mIndex >= Table().Count(); }

        Iterator& operator++() {
            ++mIndex;
            return *this;
        }

    private:
        int mIndex = -1;
    };

    /// Registers the type's name (by default its C++ name with dots) and marks it as a table for the builder. The
    /// builder's custom readers are T's members, where it has them:
    ///
    ///     uint32_t ConfigDeserializer(const ConfigRow& row);                          // answers the sid
    ///     bool ConfigDeserializeField(std::string_view name, std::string_view text);  // answers "handled"
    static void Register(std::string_view moduleName, EValueFlags flags = EValueFlags::None,
                         std::string_view typeName = {}) {
        TypeAssistant::Register<T>(typeName);
        ConfigAttribute attribute{std::string(moduleName), flags};
        if constexpr (requires { &T::ConfigDeserializer; }) {
            attribute.CustomDeserializeMethod = [](AnyRef record, const ConfigRow& row) -> uint32_t {
                return record.Get<T>().ConfigDeserializer(row);
            };
        }
        if constexpr (requires { &T::ConfigDeserializeField; }) {
            attribute.CustomDeserializeFieldMethod = [](AnyRef record, std::string_view name, std::string_view text) {
                return record.Get<T>().ConfigDeserializeField(name, text);
            };
        }
        Table().Attribute = std::move(attribute);
    }

    static ConfigTable& Table() {
        static ConfigTable& table = ConfigTable::Of(TypeOf<T>());
        return table;
    }

    static bool Contains(uint32_t key) { return Table().Contains(key); }
    static int Count() { return Table().Count(); }
    /// The sid that was read last, or 0.
    static uint32_t BottomKey() { return Table().BottomKey(); }

    /// These three fail an assertion for an unknown sid.
    static const T& Get(uint32_t key) { return GetRef(key); }
    static T& GetRef(uint32_t key) { return *static_cast<T*>(Table().Get(key)); }
    static AnyRef BoxingGet(uint32_t key) { return {&TypeOf<T>(), Table().Get(key)}; }

    /// Null for an unknown sid.
    static T* TryGetRef(uint32_t key) { return static_cast<T*>(Table().Find(key)); }

    /// Copies the record out, or a fresh T for an unknown sid. An entry that is not decoded yet stays so.
    static bool TryGet(uint32_t key, T& record) {
        const AnyValue found = Table().Peek(key);
        record = found ? found.Get<T>() : T();
        return static_cast<bool>(found);
    }

    /// Reads the entry's stored bytes into `to`. Only tables with `StoreRawData` keep them; otherwise nothing happens.
    static void Copy(uint32_t key, T& to) { Table().Copy(key, &to); }

    static Iterator GetIterator() { return {}; }

    /// Adds an entry without a stream. It goes through the tagged form like any other, and keeps its bytes.
    static void Add(uint32_t key, const T& record) { Table().Add(key, &record); }
};

template <>
class Config<void> {
public:
    using EValueFlags = Quarn::EValueFlags;

    /// Reads a table from its end field on, and answers the position behind it.
    using TableReader = int32_t (*)(ByteStream stream);

    /// Fills the tables that the stream holds. A table or entry that fails is logged as an error and skipped; only a
    /// broken frame throws.
    static void DeserialzieAll(std::span<const uint8_t> bytes);
    static void DeserialzieAll(ByteStream& stream);

    /// Registers a type that is no record and reads its table by itself, in its static `DeserializeConfig`.
    template <class T>
    static void RegisterReader(std::string_view typeName = {}) {
        TypeAssistant::Register<T>(typeName);
        SetReader(TypeOf<T>(), &T::DeserializeConfig);
    }

    template <class T>
    static void Copy(uint32_t key, T& to) {
        Config<T>::Copy(key, to);
    }

    /// Empties every table. Registrations stay.
    static void Clear();

private:
    static void SetReader(const TypeInfo& type, TableReader reader);
};

} // namespace Quarn
