#pragma once

#include <string>

#include "base/Delegate.h"

namespace Quarn {

/// Where the asset loader reports each load that fails, before it answers those who asked for the asset.
struct AssetFailures {
    static inline Delegate<void(const std::string& path, const std::string& cause)> Callback;
};

} // namespace Quarn
