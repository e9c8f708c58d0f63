/*
 * Reads the whole file into memory, unpacks it and passes the result to the table loader.
 */
#include "serialization/configuration/ConfigFile.h"

#include <filesystem>
#include <fstream>

#include "base/Errors.h"
#include "serialization/ByteStream.h"
#include "serialization/configuration/Config.h"

namespace Quarn {

void LoadConfigFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // On some platforms a directory opens as a stream too, hence the second test.
    if (!file || !std::filesystem::is_regular_file(path)) {
        throw IOError("cannot read " + path);
    }
    ByteStream packed;
    packed.CopyFrom(file);
    packed.Position = 0;
    try {
        Config<>::DeserialzieAll(packed.ReadAndDecompression());
    } catch (const FormatError& error) {
        // Only format errors gain the path; others pass unchanged.
        throw FormatError(path + " is damaged: " + error.what());
    }
}

} // namespace Quarn
