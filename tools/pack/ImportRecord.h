#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetLoaderInfo.h"

namespace Game {

/// A source's mention of another asset, which can be checked only when all sources are imported.
struct AssetMention {
    std::string Path;
    std::string Part;
    /// Empty when any type will do.
    std::string TypeName;
    std::string File;
    int Line = 0;
};

/// A file of the store.
struct PackedAsset {
    std::string Path;
    std::string TypeName;
    Quarn::AssetLoaderInfo::Meta Meta;
    /// The type name of each part, by the part's name.
    std::map<std::string, std::string> Parts;
    std::vector<AssetMention> Mentions;
};

/// What an import read and wrote. It is kept between runs, and holds for as long as its inputs look the same.
struct ImportRecord {
    std::string CodeStamp;
    /// The stamp of each file or folder, by its full path.
    std::map<std::string, std::string> Inputs;
    std::vector<PackedAsset> Assets;
};

/// Changes whenever a file does, or the list of what lies directly in a folder.
std::string StampOf(const std::string& path);

/// The records of the last run by source path; none when the file is missing or damaged.
std::map<std::string, ImportRecord> LoadImportRecords(const std::string& file);
void SaveImportRecords(const std::string& file, const std::map<std::string, ImportRecord>& records);

} // namespace Game
