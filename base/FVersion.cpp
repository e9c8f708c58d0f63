/*
 * Converts versions between dotted text and the packed form.
 */
#include "base/FVersion.h"

#include <fmt/core.h>

#include "base/reflection/SystemMethodExtensions.h"
#include "base/text/StringQuarnUtility.h"

namespace Quarn {

FVersion::FVersion(std::string_view text) {
    std::vector<std::string> parts = StringQuarnUtility::Split('.', text);
    parts.resize(3);
    *this = {SystemMethodExtensions::ToByte(parts[0]), SystemMethodExtensions::ToUShort(parts[1]),
             SystemMethodExtensions::ToUShort(parts[2])};
}

std::string FVersion::ToString() const {
    return fmt::format("{}.{}.{}", Major(), Minor(), Patch());
}

} // namespace Quarn
