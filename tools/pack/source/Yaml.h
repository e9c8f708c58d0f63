#pragma once

#include <string>

#include "platform/storage/StoredValue.h"

namespace Game {

/// One YAML document, each value with its line in `file`. A key that a map has twice is an error.
Platform::StoredValue ParseYaml(const std::string& text, const std::string& file);

} // namespace Game
