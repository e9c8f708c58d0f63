#pragma once

#include <string_view>
#include <vector>

#include "base/reflection/AnyValue.h"

namespace Quarn {

/// Replaces a vector by the elements of a configuration cell. Elements are parted by ",", vectors of them by "#" and
/// vectors of those by "|". Blank pieces are dropped, each level takes one backslash off an escaped character, and the
/// innermost pieces are read as JSON.
void SplitEx(AnyRef array, std::string_view raw);

template <class Element>
std::vector<Element> SplitEx(std::string_view raw) {
    std::vector<Element> elements;
    SplitEx(AnyRef::Of(elements), raw);
    return elements;
}

} // namespace Quarn
