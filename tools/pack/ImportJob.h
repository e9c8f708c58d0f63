#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Bundle.h"
#include "platform/storage/Storage.h"
#include "tools/pack/ImportRecord.h"

namespace Game {

using Platform::StoredValue;

/// The import of one source. Everything an importer reads and writes goes through its job, so that the packer knows
/// when to run it again.
///
/// The job is also the context in which to load stored values: it answers a reference to an asset with null, and has
/// it checked and listed as a dependency. What was referred to, embedded or declared belongs to the next asset emitted.
class ImportJob : public Platform::LoadContext {
public:
    ImportJob(std::string contentFolder, std::string sourcePath, std::string storeFolder);

    /// Relative to the content folder, as are all paths given to a job that do not start with "/".
    const std::string& SourcePath() const { return mSourcePath; }

    /// The source's path without its last extension: the usual path of its asset.
    std::string AssetPath() const;

    std::string ReadText(const std::string& path);
    std::vector<uint8_t> ReadBytes(const std::string& path);

    /// With constants, pieces and repetitions expanded.
    StoredValue ReadYaml(const std::string& path);

    /// The paths of the files with that ending directly in a folder, sorted; none when there is no such folder.
    std::vector<std::string> List(const std::string& folder, std::string_view ending);

    /// Notes a file as read and answers where it is, for a library that opens files itself.
    std::string Locate(const std::string& path);

    /// For errors in sources that are not YAML.
    Platform::SourcePlace PlaceIn(const std::string& path, int line) const;

    /// Puts a further asset into the bundle; the main asset and those embedded later refer to it as "#name".
    void Embed(std::string name, std::string_view typeName, std::span<const uint8_t> payload);

    /// Tells what the asset's `FindPart` will answer, so that "path#name" can be checked.
    void DeclarePart(std::string name, std::string_view typeName);

    void Emit(const std::string& assetPath, std::string_view typeName, std::span<const uint8_t> payload);

    /// Without a bundle around it: for paths that end in ".cfg".
    void EmitRaw(const std::string& assetPath, std::span<const uint8_t> bytes);

    /// Has an address checked for the asset emitted last, which only names it: it is no dependency, and is not loaded
    /// along with that asset. With a type's name, the asset or part must be of that type.
    void ExpectAsset(const std::string& address, const Platform::SourcePlace& place, std::string_view typeName = {});

    /// Checks the fields against T's table and answers them as the payload of an asset that has no `Load` of its own.
    template <class T>
    std::vector<uint8_t> PayloadOf(const StoredValue& fields) {
        T asset;
        Platform::LoadFields(asset, fields, *this);
        return Encode(fields);
    }

    static std::vector<uint8_t> Encode(const StoredValue& value);

    const ImportRecord& Record() const { return mRecord; }

protected:
    Platform::AssetRef<Platform::Asset> FindAsset(const StoredValue& address, std::string_view typeName) override;

private:
    void Store(const std::string& assetPath, std::string_view typeName, std::span<const uint8_t> bytes);
    std::string FullPath(const std::string& path) const;

    std::string mContentFolder;
    std::string mSourcePath;
    std::string mStoreFolder;
    ImportRecord mRecord;
    PackedAsset mNextAsset;
    std::vector<Platform::Bundle::Entry> mEmbedded;
};

} // namespace Game
