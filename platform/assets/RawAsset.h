#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets/Asset.h"

namespace Platform {

/// The bytes of a file that the store keeps without a bundle around it.
class RawAsset final : public Asset {
public:
    static constexpr std::string_view TYPE_NAME = "RawAsset";

    explicit RawAsset(std::vector<uint8_t> bytes) : Bytes(std::move(bytes)) {}

    std::vector<uint8_t> Bytes;
};

} // namespace Platform
