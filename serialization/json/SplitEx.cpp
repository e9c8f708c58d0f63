#include "serialization/json/SplitEx.h"

#include <string>

#include "base/Errors.h"
#include "base/text/StringQuarnUtility.h"
#include "serialization/json/FJson.h"

namespace Quarn {
namespace {

constexpr std::string_view SEPARATORS = ",#|";

char SeparatorOf(const TypeInfo& element) {
    size_t depth = 0;
    for (const TypeInfo* type = &element; type->Kind == ETypeKind::Array; type = type->Element) {
        ++depth;
    }
    if (depth >= SEPARATORS.size()) {
        throw IndexError("no separator for elements of " + element.FullName());
    }
    return SEPARATORS[depth];
}

/// A blank piece is kept, and so begins the next one.
void EndPiece(AnyRef array, std::string& piece) {
    if (StringQuarnUtility::IsBlank(piece)) {
        return;
    }
    const AnyRef element = AppendElement(array);
    if (element.Type->Kind == ETypeKind::Array) {
        SplitEx(element, piece);
    } else {
        FJson::DeserializeValue(element, piece);
    }
    piece.clear();
}

} // namespace

void SplitEx(AnyRef array, std::string_view raw) {
    if (array.Type->Kind != ETypeKind::Array) {
        throw TypeError("not an array: " + array.Type->FullName());
    }
    const char separator = SeparatorOf(*array.Type->Element);
    ResetValue(array);
    std::string piece;
    for (size_t index = 0; index < raw.size(); ++index) {
        if (raw[index] == separator) {
            EndPiece(array, piece);
            continue;
        }
        if (raw[index] == '\\' && ++index == raw.size()) {
            throw IndexError("the text ends with a backslash");
        }
        piece += raw[index];
    }
    EndPiece(array, piece);
}

} // namespace Quarn
