#include "serialization/configuration/builder/TabSeparatedReader.h"

#include <algorithm>
#include <charconv>
#include <fstream>

#include <fmt/core.h>

#include "base/reflection/FieldOrPropertyInfo.h"
#include "base/text/ReplaceAll.h"
#include "base/text/StringQuarnUtility.h"
#include "serialization/DataSerializer.h"
#include "serialization/configuration/ConfigRow.h"

namespace Quarn::Configuration::Builder {

namespace {

using BuildData = ConfigBuilder::BuildData;

constexpr char REMARK = '#';
constexpr std::string_view KEY_COLUMN = "Sid";

/// Runs `read`, and blames its failure on the column that `column` answers afterwards.
template <class Column, class Read>
auto InColumn(const Column& column, const Read& read) {
    try {
        return read();
    } catch (const std::exception& error) {
        throw FormatError(fmt::format("column {}: {}", column(), error.what()));
    }
}

ConfigRow MakeRow(const std::vector<std::string>& header, std::vector<std::string> texts) {
    if (texts.size() > header.size()) {
        throw FormatError(fmt::format("column {}: a cell without a heading", header.size() + 1));
    }
    texts.resize(header.size());
    std::vector<ConfigCell> cells;
    for (size_t index = 0; index < header.size(); ++index) {
        if (!header[index].starts_with(REMARK)) {
            cells.push_back({header[index], std::move(texts[index])});
        }
    }
    return ConfigRow(std::move(cells));
}

uint32_t ParseSid(std::string_view text) {
    uint32_t sid = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), sid);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw FormatError(fmt::format("\"{}\" is no sid", text));
    }
    return sid;
}

void ReadField(AnyRef record, const ConfigCell& cell, const BuildData& data) {
    if (StringQuarnUtility::IsBlank(cell.Text)) {
        return;
    }
    if (data.CustomDeserializeFieldMethod && data.CustomDeserializeFieldMethod(record, cell.Name, cell.Text)) {
        return;
    }
    const FieldOrPropertyInfo field(*record.Type, cell.Name);
    if (field.IsValid()) {
        field.Update(record, [&](AnyRef value) { ReadCell(value, cell.Text); });
    } else if (cell.Name != KEY_COLUMN) {
        throw FormatError(record.Type->Name() + " has no such field");
    }
}

/// Fills the record and answers its sid.
uint32_t ReadRow(AnyRef record, const ConfigRow& row, const BuildData& data) {
    if (data.CustomDeserializeMethod) {
        return InColumn([&] { return row.LastColumn(); }, [&] { return data.CustomDeserializeMethod(record, row); });
    }
    for (const ConfigCell& cell : row.Cells()) {
        InColumn([&] { return cell.Name; }, [&] { ReadField(record, cell, data); });
    }
    const auto named = std::ranges::find(row.Cells(), KEY_COLUMN, &ConfigCell::Name);
    const ConfigCell& key = named != row.Cells().end() ? *named : row.Cells().front();
    return InColumn([&] { return key.Name; }, [&] { return ParseSid(key.Text); });
}

void BuildRow(ByteStream& buffer, BuildData& data, const ConfigRow& row) {
    const AnyValue record = AnyValue::New(*data.ConfigType);
    const uint32_t sid = ReadRow(record.Ref(), row, data);
    ByteStream bytes;
    DataSerializer(bytes).PushRecords(*data.ConfigType, record.Ref().Address);
    ConfigBuilder::PushLine(buffer, sid, bytes.Span(), data);
}

} // namespace

void TabSeparatedReader::Register() {
    ConfigBuilder::Buildables().Add(".tsv", std::make_unique<TabSeparatedReader>());
}

void TabSeparatedReader::Build(ByteStream& buffer, BuildData& data) {
    std::ifstream file(data.FileFullPath);
    if (!file) {
        throw IOError("cannot read " + data.FileFullPath);
    }
    std::vector<std::string> header;
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
        line.erase(line.find_last_not_of("\r\t") + 1);
        if (StringQuarnUtility::IsBlank(line) || line.starts_with(REMARK)) {
            continue;
        }
        ReplaceAll(line, "\\n", "\n");
        std::vector<std::string> texts = StringQuarnUtility::Split('\t', line);
        if (header.empty()) {
            header = std::move(texts);
            continue;
        }
        try {
            BuildRow(buffer, data, MakeRow(header, std::move(texts)));
        } catch (const std::exception& error) {
            throw FormatError(fmt::format("{}: row {}, {}", data.FileFullPath, number, error.what()));
        }
    }
}

} // namespace Quarn::Configuration::Builder
