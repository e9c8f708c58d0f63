/*
 * Walks a stream of named tables and passes each to the loader of its type: records go to their
 * `ConfigTable`, other types to the reader registered for them. Each table is read through a copy
 * of the stream that ends where the table ends, so a failing one is logged and the next still
 * loads.
 */
#include "serialization/configuration/Config.h"

#include <unordered_map>

#include "base/logging/FDebug.h"
#include "serialization/ByteStream.h"

namespace Quarn {
namespace {

std::unordered_map<const TypeInfo*, Config<>::TableReader>& Readers() {
    // Built at first use, so a registration during start-up finds the map ready.
    static std::unordered_map<const TypeInfo*, Config<>::TableReader> readers;
    return readers;
}

int32_t ReadTable(std::string_view typeName, const ByteStream& table) {
    const TypeInfo& type = *TypeAssistant::GetType(typeName, false, true);
    if (type.IsRecord) {
        return ConfigTable::Of(type).DeserializeConfig(table);
    }
    const auto reader = Readers().find(&type);
    FDebug::Assert(reader != Readers().end(),
                   "not found [DeserializeConfig(ByteStream stream):int] method, if no inherit IDataSerializer, must "
                   "manual declare the method");
    const int32_t position = reader->second(table);
    FDebug::Assert(position >= table.Position && position <= table.Length, "the reader left its table");
    return position;
}

} // namespace

void Config<>::DeserialzieAll(std::span<const uint8_t> bytes) {
    ByteStream stream(bytes);
    DeserialzieAll(stream);
}

void Config<>::DeserialzieAll(ByteStream& stream) {
    ByteStream tables = stream;
    tables.Length = ConfigTable::ReadEnd(tables);
    while (tables.Remaining() > 0) {
        const std::string typeName = tables.ReadString();
        // Copied before the end field is read, because the table's loader reads that field itself.
        // Reading it here as well gives the copy its bound and throws outside the try if the frame
        // is broken.
        ByteStream table = tables;
        table.Length = ConfigTable::ReadEnd(tables);
        try {
            tables.Position = ReadTable(typeName, table);
        } catch (const std::exception& error) {
            FDebug::Error("deserialize config error: {0}\n{1}", typeName, FDebug::Describe(error));
            // However far the failed loader got, the next table starts at the declared end.
            tables.Position = table.Length;
        }
    }
    stream.Position = tables.Position;
}

void Config<>::Clear() {
    for (ConfigTable* table : ConfigTable::All()) {
        table->Clear();
    }
}

void Config<>::SetReader(const TypeInfo& type, TableReader reader) {
    Readers()[&type] = reader;
}

} // namespace Quarn
