/*
 * Formats each width by itself, so 0.1f gives "0.1", not the digits of its double.
 */
#include "base/text/ToText.h"

#include <fmt/core.h>

namespace Quarn {

std::string FloatToText(float value) {
    return fmt::format("{}", value);
}

std::string FloatToText(double value) {
    return fmt::format("{}", value);
}

} // namespace Quarn
