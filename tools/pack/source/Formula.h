#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/StoredValue.h"

namespace Game {

/// The length of the name, such as "tab" or "tab.key", that the text begins with.
size_t NameLength(std::string_view text);

/// Works out what a source has written inside "$(...)": a number, or "true" or "false" for a comparison.
std::string EvaluateFormula(std::string_view formula, const std::function<double(std::string_view)>& valueOf,
                            const Platform::SourcePlace& place);

} // namespace Game
