#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/FVersion.h"
#include "base/collections/SlimDictionary.h"

namespace Quarn {

class DataSerializer;

/// The index of an asset store, as kept in its "info.db": which file holds each asset, and what that must look like.
///
/// A record's field holds at most 65,535 bytes, so a larger table goes on in further fields, of key 3.
struct AssetLoaderInfo {
    struct Meta {
        /// The MD5 of the file.
        std::array<uint8_t, 16> Hash{};
        uint64_t FileName = 0;
        int32_t Size = 0;
        /// The paths of the assets that must be loaded first.
        std::vector<std::string> Dependencies;

        std::string FileNameStr() const;

        /// Whether these are the bytes of the file.
        bool Describes(std::span<const uint8_t> bytes) const;

        bool operator==(const Meta&) const = default;
        uint32_t GetHashCode() const;
        std::string ToString() const;

        void SerializeDataFields(DataSerializer& serializer) const;
        void DeserializeDataField(uint16_t key, DataSerializer& serializer);
    };

    FVersion Version;
    /// By lower-case path.
    std::optional<SlimDictionary<std::string, Meta>> AssetMetas;

    AssetLoaderInfo() = default;
    AssetLoaderInfo(FVersion version, int capacity) : Version(version), AssetMetas(capacity) {}

    /// Null when there is no such entry, or no table.
    const Meta* Find(std::string_view path) const { return AssetMetas ? AssetMetas->Find(path) : nullptr; }

    bool IsOlderThan(const AssetLoaderInfo& other) const {
        return static_cast<int32_t>(Version) < static_cast<int32_t>(other.Version);
    }

    std::string ToString() const;

    void SerializeDataFields(DataSerializer& serializer) const;
    void DeserializeDataField(uint16_t key, DataSerializer& serializer);
};

} // namespace Quarn
