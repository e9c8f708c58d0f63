#pragma once

#include <string>
#include <vector>

#include "base/FVersion.h"
#include "tools/pack/Importer.h"

namespace Game {

struct PackOptions {
    std::string ContentFolder;
    /// The records of the imports are kept beside it, in a file with ".imports" added to its name.
    std::string StoreFolder;
    /// Where the importers' `Code` lies. Without it, a new build of the packer repacks everything.
    std::string CodeFolder;
    /// If given, it gets a copy of each ".cfg" asset under its own name, for the programs that have no asset loader.
    std::string TablesFolder;
    Quarn::FVersion Version{1, 0, 0};
    /// 0 for one per processor.
    unsigned Threads = 0;
};

struct PackResult {
    /// With any, the store keeps the index that it had.
    std::vector<std::string> Errors;
    /// The files below the content folder that no importer has read.
    std::vector<std::string> UnusedFiles;
    int AssetCount = 0;
    /// The sources that had changed.
    int ImportCount = 0;
};

/// Brings an asset store up to date with its sources. The same sources always give the same bytes.
PackResult Pack(const PackOptions& options, const std::vector<Importer>& importers);

} // namespace Game
