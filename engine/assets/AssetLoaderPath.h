#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quarn {

/// An asset's path in the store. It is kept in lower case, so that every spelling names the same asset.
struct AssetLoaderPath {
    std::string Value;

    AssetLoaderPath() = default;
    AssetLoaderPath(std::string_view relativePath);
    AssetLoaderPath(const std::string& relativePath) : AssetLoaderPath(std::string_view(relativePath)) {}
    AssetLoaderPath(const char* relativePath) : AssetLoaderPath(std::string_view(relativePath)) {}

    operator const std::string&() const { return Value; }
    const std::string& ToString() const { return Value; }

    /// Also when it is only white space.
    bool IsEmpty() const;

    /// The downloaded file if there is one, else the shipped one. Throws a `KeyNotFoundError` for a path that the index
    /// in force lacks.
    std::string GetFullPath() const;

    bool operator==(const AssetLoaderPath&) const = default;
    uint32_t GetHashCode() const;
};

} // namespace Quarn
