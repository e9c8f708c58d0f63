#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/reflection/AnyValue.h"

namespace Quarn {

struct ConfigCell {
    std::string Name;
    std::string Text;
};

/// Replaces a value by what a cell says: JSON, or for a vector without brackets the form of `SplitEx`.
void ReadCell(AnyRef value, std::string_view text);

/// One row of a table's source, as a record's row reader sees it. It remembers which cell was asked for last, so that
/// a failure can be blamed on its column.
class ConfigRow {
public:
    explicit ConfigRow(std::vector<ConfigCell> cells) : mCells(std::move(cells)) {}

    std::span<const ConfigCell> Cells() const { return mCells; }

    /// The text of a column; empty when there is no such column.
    std::string_view Text(std::string_view name) const;

    /// Reads a column with `ReadCell`. A blank or missing cell leaves the value as it is and answers false.
    template <class T>
    bool Read(std::string_view name, T& value) const {
        return ReadValue(name, AnyRef::Of(value));
    }

    bool ReadValue(std::string_view name, AnyRef value) const;

    /// Reads every field of the record's table from the column of its name.
    void ReadFields(AnyRef record) const;

    std::string_view LastColumn() const { return mLastColumn; }

private:
    std::vector<ConfigCell> mCells;
    mutable std::string mLastColumn;
};

} // namespace Quarn
