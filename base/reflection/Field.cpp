/*
 * Builds the text shown for a comment: the name comes first, and each further line brings its own
 * leading break.
 */
#include "base/reflection/Field.h"

#include "base/text/StringQuarnUtility.h"

namespace Quarn {

std::string CommentAttribute::ToString(std::string_view addition) const {
    std::string text(Name);
    for (const std::string_view line : {Detail, addition}) {
        if (!StringQuarnUtility::IsBlank(line)) {
            text.append("\n").append(line);
        }
    }
    return text;
}

} // namespace Quarn
