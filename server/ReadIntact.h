#pragma once

#include <optional>
#include <span>
#include <string>

#include "base/Errors.h"
#include "serialization/DataSerializer.h"

namespace Game {

/// Absent for a record with anything that cannot be read, where the usual reader would log the field and go on.
template <class Record>
std::optional<Record> ReadIntact(std::span<const uint8_t> bytes) {
    Record record;
    bool isDamaged = bytes.empty();
    try {
        Quarn::DataSerializer::Deserialize(record, bytes, {.Report = [&](const std::string&) { isDamaged = true; }});
    } catch (const Quarn::FormatError&) {
        isDamaged = true;
    }
    return isDamaged ? std::nullopt : std::optional(std::move(record));
}

} // namespace Game
