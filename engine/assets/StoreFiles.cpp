/*
 * Parses index bytes and reads asset files, and turns damage in either into a `FormatError` that
 * names the file.
 */
#include "engine/assets/StoreFiles.h"

#include "platform/Files.h"
#include "serialization/DataSerializer.h"

namespace Quarn {

AssetLoaderInfo StoreFiles::ParseIndex(std::span<const uint8_t> bytes, const std::string& file, AssetLoaderInfo index) {
    bool isDamaged = false;
    try {
        // Faults arrive in two ways, through `Report` or as an exception; both set the flag, so
        // the caller sees one kind of error.
        DataSerializer::Deserialize(index, bytes, {.Report = [&](const std::string&) { isDamaged = true; }});
    } catch (const Error&) {
        isDamaged = true;
    }
    if (isDamaged || !index.AssetMetas) {
        throw FormatError("load info failure " + file + " is damaged");
    }
    return index;
}

std::vector<uint8_t> StoreFiles::ReadAsset(const std::string& file, const AssetLoaderInfo::Meta& meta) {
    std::vector<uint8_t> bytes = Platform::Files::Read(file);
    if (!meta.Describes(bytes)) {
        throw FormatError("the asset file " + file + " is damaged");
    }
    return bytes;
}

} // namespace Quarn
