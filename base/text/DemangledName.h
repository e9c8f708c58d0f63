#pragma once

#include <string>
#include <typeinfo>

namespace Quarn {

/// A C++ type's name as it is written in source, for diagnostics. Nothing stored may depend on it.
std::string DemangledName(const std::type_info& type);

} // namespace Quarn
