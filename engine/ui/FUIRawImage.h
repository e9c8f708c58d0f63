#pragma once

#include <string>
#include <string_view>

#include "engine/assets/AssetLoading.h"
#include "platform/ui/elements/RawImage.h"

namespace Quarn {

/// A raw image that loads its texture by path. It shows what it had until the new one arrives, and for good if that
/// cannot be found.
class FUIRawImage : public Platform::RawImage {
public:
    /// Does nothing for the path that was last asked for, and withdraws the request for any other.
    void Load(std::string_view path);

private:
    void OnLoaded(const AssetLoading::Params& params);

    std::string mPath;
};

} // namespace Quarn
