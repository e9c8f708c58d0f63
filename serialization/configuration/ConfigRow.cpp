/*
 * Turns the text cells of a row into field values: `ReadFields` walks the record's members,
 * `ReadValue` finds each one's column, and `ReadCell` picks the parser.
 */
#include "serialization/configuration/ConfigRow.h"

#include <algorithm>

#include "base/text/StringQuarnUtility.h"
#include "serialization/json/FJson.h"
#include "serialization/json/SplitEx.h"

namespace Quarn {

void ReadCell(AnyRef value, std::string_view text) {
    // For an array, "1,2" goes to `SplitEx` and "[1,2]" to the JSON reader.
    if (value.Type->Kind == ETypeKind::Array && !text.starts_with('[')) {
        SplitEx(value, text);
    } else {
        FJson::DeserializeValue(value, text);
    }
}

std::string_view ConfigRow::Text(std::string_view name) const {
    // Noted before the search, so a missing column can be blamed as well.
    mLastColumn = name;
    const auto cell = std::ranges::find(mCells, name, &ConfigCell::Name);
    return cell != mCells.end() ? cell->Text : std::string_view();
}

bool ConfigRow::ReadValue(std::string_view name, AnyRef value) const {
    const std::string_view text = Text(name);
    if (StringQuarnUtility::IsBlank(text)) {
        return false;
    }
    ReadCell(value, text);
    return true;
}

void ConfigRow::ReadFields(AnyRef record) const {
    for (const MemberInfo& member : record.Type->Members()) {
        if (member.Kind == EMemberKind::Field && !member.IsReadOnly) {
            // The answer is ignored: a field without a filled cell keeps its value.
            ReadValue(member.Name, {member.Type, member.In(record.Address)});
        }
    }
}

} // namespace Quarn
