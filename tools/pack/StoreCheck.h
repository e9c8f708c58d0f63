#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/pack/ImportRecord.h"

namespace Game {

/// What is wrong between sources, a line each: a path made twice, a mention of an asset or part that is not there or
/// is of another type, an asset that depends on itself.
std::vector<std::string> CheckStore(const std::map<std::string, ImportRecord>& records);

} // namespace Game
