#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "base/Errors.h"
#include "base/logging/FDebug.h"
#include "base/reflection/TypeOf.h"
#include "serialization/DataSerializer.h"

namespace Game {

/// Tells why a record was refused, or what of it was skipped.
using ReadReport = std::function<void(const std::string& text)>;

/// Absent for a record with anything that cannot be read, where the usual reader would log the field and go on: a
/// field that fails, or that is read only in part, as when it holds more bytes than its kind takes. A field that the
/// record takes nothing of, as one of a key that it does not know, is skipped as it is everywhere, since a newer peer
/// may send one. `report` gets the reader's texts; the warning log does when it is empty.
template <class Record>
std::optional<Record> ReadIntact(std::span<const uint8_t> bytes, const ReadReport& report = {}) {
    const auto tell = [&](const std::string& text) { report ? report(text) : Quarn::FDebug::Warn(text); };
    bool isDamaged = bytes.empty();
    const auto onFailure = [&](const std::string& text) {
        isDamaged = true;
        tell(text);
    };
    const auto onMisfit = [&](const std::string& text, bool isUnread) {
        isDamaged = isDamaged || !isUnread;
        tell(text);
    };
    Record record;
    try {
        Quarn::DataSerializer::Deserialize(record, bytes, {.Report = onFailure, .ReportPosition = onMisfit});
    } catch (const Quarn::FormatError& error) {
        onFailure(Quarn::TypeOf<Record>().FullName() + ": " + error.what());
    }
    return isDamaged ? std::nullopt : std::optional(std::move(record));
}

} // namespace Game
