/*
 * Does the file access and bookkeeping for the import of one source. Reading goes through Locate,
 * which stamps each path into the record's inputs, and ReadYaml gathers shared and included
 * definitions before it expands the document. On the way out, mentions and parts collect in
 * mNextAsset and embedded assets in mEmbedded. Emit empties mEmbedded into a bundle, and Store,
 * which EmitRaw also uses, moves mNextAsset into the record and writes the bytes to the store.
 * Whatever belongs to an asset must therefore be declared before it is emitted, except for
 * ExpectAsset, which comes after.
 */
#include "tools/pack/ImportJob.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "platform/Files.h"
#include "platform/assets/RawAsset.h"
#include "serialization/ByteStream.h"
#include "serialization/encoder/CRC64.h"
#include "serialization/encoder/MD5.h"
#include "tools/pack/source/Expander.h"
#include "tools/pack/source/Yaml.h"

namespace Game {

namespace {

using Platform::Bundle;
using Platform::Files;

const std::string SHARED_FOLDER = "shared";

/// Hands a document's definitions to the expander, after those of the files that it includes, and answers the rest.
StoredValue ReadDocument(ImportJob& job, const std::string& path, Expander& expander, std::set<std::string>& seen);

void Include(ImportJob& job, const std::string& path, Expander& expander, std::set<std::string>& seen) {
    // The insertion fails for a path seen before, so a file included twice is read once and a
    // circle of includes ends.
    if (seen.insert(path).second) {
        const StoredValue rest = ReadDocument(job, path, expander, seen);
        for (const auto& [key, value] : rest.Members()) {
            value.Fail("a file of definitions holds only 'include', 'constants' and 'pieces', not '" + key + "'");
        }
    }
}

StoredValue ReadDocument(ImportJob& job, const std::string& path, Expander& expander, std::set<std::string>& seen) {
    StoredValue document = ParseYaml(job.ReadText(path), job.Locate(path));
    const StoredValue includes = document.Take("include").value_or(StoredValue());
    for (const StoredValue& included : includes.Items()) {
        // Checked here so that the error is raised on the entry that names the file, not by a
        // failed read later.
        if (!Files::SizeOf(job.Locate(included.Text()))) {
            included.Fail("there is no file '" + included.Text() + "'");
        }
        Include(job, included.Text(), expander, seen);
    }
    expander.TakeDefinitions(document);
    return document;
}

Quarn::AssetLoaderInfo::Meta Describe(const PackedAsset& asset, std::span<const uint8_t> bytes) {
    Quarn::AssetLoaderInfo::Meta meta{.Hash = Quarn::MD5::Digest(bytes), .Size = static_cast<int32_t>(bytes.size())};
    // The name derives from the path and the content hash together: equal bytes at two paths get
    // two names, and changed bytes get a new name rather than replacing the file that the
    // published index lists.
    meta.FileName = Quarn::CRC64::Encode(asset.Path + std::string(meta.Hash.begin(), meta.Hash.end()));
    // The set sorts and drops repeats: mentions of two parts of one asset make a single
    // dependency.
    std::set<std::string> dependencies;
    for (const AssetMention& mention : asset.Mentions) {
        dependencies.insert(mention.Path);
    }
    meta.Dependencies.assign(dependencies.begin(), dependencies.end());
    return meta;
}

} // namespace

ImportJob::ImportJob(std::string contentFolder, std::string sourcePath, std::string storeFolder)
    : mContentFolder(std::move(contentFolder)),
      mSourcePath(std::move(sourcePath)),
      mStoreFolder(std::move(storeFolder)) {
    // Stamps the source even if its importer never reads it directly. For a folder this records
    // the list of names, so an added or removed file causes a new import.
    Locate(mSourcePath);
}

std::string ImportJob::AssetPath() const {
    // For example, "units/tank.model.yaml" becomes "units/tank.model".
    return std::filesystem::path(mSourcePath).replace_extension();
}

std::string ImportJob::ReadText(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

std::vector<uint8_t> ImportJob::ReadBytes(const std::string& path) {
    return Files::Read(Locate(path));
}

StoredValue ImportJob::ReadYaml(const std::string& path) {
    Expander expander;
    // The source counts as seen from the start, so it is not also read as a file of definitions
    // when it lies in the shared folder or is included in a circle.
    std::set<std::string> seen{path};
    for (const std::string& shared : List(SHARED_FOLDER, ".yaml")) {
        Include(*this, shared, expander, seen);
    }
    return expander.Expand(ReadDocument(*this, path, expander, seen));
}

std::vector<std::string> ImportJob::List(const std::string& folder, std::string_view ending) {
    std::vector<std::string> paths;
    std::error_code missing;
    // Locate stamps the folder as well, so a file added to it later makes the import run again,
    // even if the folder did not exist this time.
    for (const auto& entry : std::filesystem::directory_iterator(Locate(folder), missing)) {
        const std::string name = entry.path().filename();
        if (name.ends_with(ending) && !name.starts_with('.') && !entry.is_directory()) {
            paths.push_back(Files::Join(folder, name));
        }
    }
    // Directory iteration has no fixed order; sorting keeps the results the same from run to run.
    std::ranges::sort(paths);
    return paths;
}

// A path located again keeps its first stamp, because emplace does not overwrite. The record thus
// describes the file as it was before its first read.
std::string ImportJob::Locate(const std::string& path) {
    std::string fullPath = FullPath(path);
    // Stamped before it is read: an edit in between then shows at the next run.
    mRecord.Inputs.emplace(fullPath, StampOf(fullPath));
    return fullPath;
}

Platform::SourcePlace ImportJob::PlaceIn(const std::string& path, int line) const {
    return {std::make_shared<const std::string>(FullPath(path)), line};
}

void ImportJob::Embed(std::string name, std::string_view typeName, std::span<const uint8_t> payload) {
    mEmbedded.push_back({std::move(name), std::string(typeName), {payload.begin(), payload.end()}});
}

void ImportJob::DeclarePart(std::string name, std::string_view typeName) {
    mNextAsset.Parts[std::move(name)] = typeName;
}

void ImportJob::Emit(const std::string& assetPath, std::string_view typeName, std::span<const uint8_t> payload) {
    // The main asset goes in last, behind the embedded ones that it may refer to.
    Embed(std::string(Bundle::MAIN_NAME), typeName, payload);
    Store(assetPath, typeName, Bundle::Encode(assetPath, std::exchange(mEmbedded, {})));
}

void ImportJob::EmitRaw(const std::string& assetPath, std::span<const uint8_t> bytes) {
    Store(assetPath, Platform::RawAsset::TYPE_NAME, bytes);
}

void ImportJob::ExpectAsset(const std::string& address, const Platform::SourcePlace& place, std::string_view typeName) {
    const Platform::AssetAddress parts(address);
    // Needs an asset already emitted, and a place whose File is set. Store has worked out that
    // asset's dependencies by now, so this mention is not among them.
    mRecord.Assets.back().Mentions.push_back({.Path = parts.Path,
                                              .Part = parts.Part,
                                              .TypeName = std::string(typeName),
                                              .File = *place.File,
                                              .Line = place.Line});
}

std::vector<uint8_t> ImportJob::Encode(const StoredValue& value) {
    Quarn::ByteStream stream;
    value.WriteTo(stream);
    return stream.ToArray();
}

// An address with a path is only noted, to be checked once all sources are imported. One without a
// path, such as "#wheel", must name something embedded earlier in this job, and fails at once if
// the name or type does not fit.
Platform::AssetRef<Platform::Asset> ImportJob::FindAsset(const StoredValue& address, std::string_view typeName) {
    const Platform::AssetAddress parts(address.Text());
    if (!parts.Path.empty()) {
        const Platform::SourcePlace place = address.Place().File ? address.Place() : PlaceIn(mSourcePath, 1);
        mNextAsset.Mentions.push_back({parts.Path, parts.Part, std::string(typeName), *place.File, place.Line});
        return nullptr;
    }
    const auto embedded = std::ranges::find(mEmbedded, parts.Part, &Bundle::Entry::Name);
    if (embedded == mEmbedded.end() || (!typeName.empty() && embedded->TypeName != typeName)) {
        address.Fail("this source has no " + std::string(typeName) + " '" + address.Text() + "'");
    }
    return nullptr;
}

void ImportJob::Store(const std::string& assetPath, std::string_view typeName, std::span<const uint8_t> bytes) {
    PackedAsset& asset = mRecord.Assets.emplace_back(std::exchange(mNextAsset, {}));
    asset.Path = Platform::ToAssetKey(assetPath);
    asset.TypeName = typeName;
    // Path and mentions must be in place by now: Describe derives the file name from the one and
    // the dependencies from the other.
    asset.Meta = Describe(asset, bytes);
    Files::Replace(Files::Join(mStoreFolder, asset.Meta.FileNameStr()), bytes);
}

std::string ImportJob::FullPath(const std::string& path) const {
    return path.starts_with('/') ? path : Files::Join(mContentFolder, path);
}

} // namespace Game
