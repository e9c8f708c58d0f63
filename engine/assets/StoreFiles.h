#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AssetLoaderInfo.h"

namespace Quarn {

/// Reads the files of an asset store whole or not at all. Every error names the file.
class StoreFiles {
public:
    /// Reads the bytes of `file` over `index`. Half an index must not come into force, so a field that cannot be read
    /// is a `FormatError`, and so is a missing table.
    static AssetLoaderInfo ParseIndex(std::span<const uint8_t> bytes, const std::string& file,
                                      AssetLoaderInfo index = {});

    /// An `IOError` when it cannot be read, and a `FormatError` when it is not what the entry describes.
    static std::vector<uint8_t> ReadAsset(const std::string& file, const AssetLoaderInfo::Meta& meta);
};

} // namespace Quarn
