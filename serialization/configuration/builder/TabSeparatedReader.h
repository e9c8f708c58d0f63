#pragma once

#include "serialization/configuration/builder/ConfigBuilder.h"

namespace Quarn::Configuration::Builder {

/// Reads tables of tab-separated text. The first line names the columns, and every further line is one record.
///
/// A cell is read into the field that its column names, and a blank cell leaves the field's default. The column "Sid",
/// or else the first one, is the row's key. Blank lines, and lines and columns that begin with '#', are for people.
/// In a cell, "\n" stands for a line break.
/// A mistake throws a `FormatError` that names the file, the row and the column.
class TabSeparatedReader final : public ConfigBuilder::IBuildable {
public:
    /// Makes this the builder's reader of ".tsv" files.
    static void Register();

    void Build(ByteStream& buffer, ConfigBuilder::BuildData& data) override;
};

} // namespace Quarn::Configuration::Builder
