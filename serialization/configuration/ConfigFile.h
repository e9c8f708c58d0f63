#pragma once

#include <string>

namespace Quarn {

/// Fills the tables from a configuration file, which holds their stream in the compression wrapper. Their types must
/// be registered. Throws an `IOError` or a `FormatError` that names the file.
void LoadConfigFile(const std::string& path);

} // namespace Quarn
