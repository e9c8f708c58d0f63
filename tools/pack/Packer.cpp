/*
 * Brings a store up to date by importing only the sources whose records no longer hold. Plan
 * divides the sources into those that are current and those to import, RunAll imports the latter
 * on several threads, and Pack saves the merged records whether or not some imports failed. The
 * index is written and unlisted bundles are deleted only when there are no errors and CheckStore
 * finds none, so a failed run leaves the former index and the files it lists in place.
 */
#include "tools/pack/Packer.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include <fnmatch.h>

#include "engine/assets/AssetLoader.h"
#include "platform/Files.h"
#include "serialization/DataSerializer.h"
#include "serialization/encoder/MD5.h"
#include "tools/pack/ImportJob.h"
#include "tools/pack/StoreCheck.h"

namespace Game {

namespace {

namespace fs = std::filesystem;

using Platform::Files;
using Quarn::AssetLoader;
using Records = std::map<std::string, ImportRecord>;

/// A source that has to be imported, and what came of that.
struct Import {
    std::string Source;
    // Points into the list of importers given to Pack, which has to stay unchanged until the
    // imports are done.
    const Importer* Kind;
    // Taken before the import starts, and copied into the record afterwards, since the job does
    // not set it.
    std::string CodeStamp;
    ImportRecord Record;
    // Empty on success; Pack keeps the record only then.
    std::string Error;
};

/// Files and folders at any depth, relative to the folder and sorted; hidden ones are left out.
std::set<std::string> ListTree(const std::string& folder) {
    std::set<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.path().filename().string().starts_with('.')) {
            paths.insert(entry.path().lexically_relative(folder));
        }
    }
    return paths;
}

const Importer* FindImporter(const std::vector<Importer>& importers, const std::string& path) {
    const auto place = std::ranges::find_if(importers, [&](const Importer& importer) {
        // The pattern is a string_view, so it is copied to gain the terminating zero that fnmatch
        // needs.
        return fnmatch(std::string(importer.Pattern).c_str(), path.c_str(), 0) == 0;
    });
    return place == importers.end() ? nullptr : &*place;
}

std::string CodeStampOf(const Importer& importer, const PackOptions& options) {
    if (importer.Code.empty() || options.CodeFolder.empty()) {
        // stat follows this link to the running program, so its size and modification time stand
        // for all of its code.
        return StampOf("/proc/self/exe");
    }
    std::string stamps;
    for (const std::string_view code : importer.Code) {
        const std::string path = Files::Join(options.CodeFolder, code);
        if (!fs::exists(path)) {
            // Without this, a moved file would be stamped "missing" on each run, and changes to
            // its code would go unnoticed.
            throw Quarn::IOError("an importer names code that is not there: " + path);
        }
        stamps += StampOf(path);
        // A folder's own stamp covers only the names directly in it, so everything below it is
        // stamped as well. For a plain file the set is empty.
        for (const std::string& inner : fs::is_directory(path) ? ListTree(path) : std::set<std::string>()) {
            stamps += StampOf(Files::Join(path, inner));
        }
    }
    return Quarn::MD5::Encode(stamps).value();
}

// A source without an earlier record arrives here with an empty CodeStamp, which equals none that
// CodeStampOf makes, and so gets imported.
bool IsCurrent(const ImportRecord& record, const std::string& codeStamp, const std::string& storeFolder) {
    const auto isUnchanged = [](const auto& input) { return StampOf(input.first) == input.second; };
    const auto isStored = [&](const PackedAsset& asset) {
        // Compares sizes without reading the bundle again; a deleted or truncated one has its
        // source imported anew.
        return Files::SizeOf(Files::Join(storeFolder, asset.Meta.FileNameStr())) == asset.Meta.Size;
    };
    return record.CodeStamp == codeStamp && std::ranges::all_of(record.Inputs, isUnchanged) &&
           std::ranges::all_of(record.Assets, isStored);
}

// Exceptions are turned into text here, because one that left a worker thread would end the whole
// program. The record is filled in only after the importer has returned normally.
void Run(Import& import, const PackOptions& options) {
    try {
        ImportJob job(options.ContentFolder, import.Source, options.StoreFolder);
        import.Kind->Import(job);
        import.Record = job.Record();
        import.Record.CodeStamp = import.CodeStamp;
    } catch (const std::exception& error) {
        // The mistake may lie in a shared piece, or have no place at all.
        const std::string source = Files::Join(options.ContentFolder, import.Source);
        import.Error = error.what();
        // A message that already begins with the source's path is left alone. Even an empty one
        // gets the suffix, so a failure cannot pass for success.
        if (!import.Error.starts_with(source)) {
            import.Error += " (in " + source + ")";
        }
    }
}

void RunAll(std::vector<Import>& imports, const PackOptions& options) {
    // hardware_concurrency may answer 0 when the number is unknown, hence the minimum of one.
    const unsigned threads = options.Threads > 0 ? options.Threads : std::max(1U, std::thread::hardware_concurrency());
    std::atomic<size_t> next = 0;
    // The threads join when this vector is destroyed, so RunAll returns after the last import. It
    // is declared after the counter so that the workers are gone before the counter is.
    std::vector<std::jthread> workers;
    // Eight threads and three imports start three workers; no imports start none.
    while (workers.size() < std::min<size_t>(threads, imports.size())) {
        workers.emplace_back([&] {
            // Each index is handed out once, so no two workers touch the same element and the
            // vector needs no lock.
            for (size_t i = next++; i < imports.size(); i = next++) {
                Run(imports[i], options);
            }
        });
    }
}

/// Moves the records that still hold to `current`, and answers the other sources.
std::vector<Import> Plan(const PackOptions& options, const std::vector<Importer>& importers, Records earlier,
                         Records& current) {
    std::map<const Importer*, std::string> codeStamps;
    for (const Importer& importer : importers) {
        // Worked out once per importer instead of once per source, as it may walk whole folders of
        // code.
        codeStamps[&importer] = CodeStampOf(importer, options);
    }
    std::vector<Import> imports;
    for (const std::string& path : ListTree(options.ContentFolder)) {
        const Importer* const kind = FindImporter(importers, path);
        if (kind != nullptr && IsCurrent(earlier[path], codeStamps[kind], options.StoreFolder)) {
            // Only sources that still exist get here, so the assets of a deleted one drop out of
            // the index.
            current[path] = std::move(earlier[path]);
        } else if (kind != nullptr) {
            imports.push_back({path, kind, codeStamps[kind]});
        }
    }
    // In the order of the list of importers, which can thus have the slow ones started first.
    std::ranges::stable_sort(imports, {}, &Import::Kind);
    return imports;
}

Quarn::AssetLoaderInfo MakeIndex(const Records& records, Quarn::FVersion version) {
    Quarn::AssetLoaderInfo index(version, static_cast<int>(records.size()));
    for (const auto& [source, record] : records) {
        for (const PackedAsset& asset : record.Assets) {
            index.AssetMetas->Add(asset.Path, asset.Meta);
        }
    }
    return index;
}

void Publish(const Quarn::AssetLoaderInfo& index, const std::string& storeFolder) {
    // The new index is in place before old bundles go. The other way round, an interruption could
    // leave an index that lists deleted files.
    Files::Replace(Files::Join(storeFolder, AssetLoader::INFO_FILE_NAME), Quarn::DataSerializer::Serialize(index));
    std::set<std::string> listed;
    for (const auto& [path, meta] : *index.AssetMetas) {
        listed.insert(meta.FileNameStr());
    }
    for (const auto& entry : fs::directory_iterator(storeFolder)) {
        // Files with other extensions stay, the index among them.
        if (entry.path().extension() == AssetLoader::BUNDLE_EXTENSION && !listed.contains(entry.path().filename())) {
            fs::remove(entry.path());
        }
    }
}

void CopyTables(const Quarn::AssetLoaderInfo& index, const PackOptions& options) {
    fs::create_directories(options.TablesFolder);
    for (const auto& [path, meta] : *index.AssetMetas) {
        if (path.ends_with(".cfg")) {
            // Stored files have derived names, so the copy takes the last part of the asset's
            // path: "tables/units.cfg" becomes "units.cfg".
            fs::copy_file(Files::Join(options.StoreFolder, meta.FileNameStr()),
                          options.TablesFolder / fs::path(path).filename(), fs::copy_options::overwrite_existing);
        }
    }
}

std::vector<std::string> FindUnusedFiles(const Records& records, const std::string& contentFolder) {
    std::set<std::string> read;
    for (const auto& [source, record] : records) {
        for (const auto& [path, stamp] : record.Inputs) {
            read.insert(path);
        }
    }
    std::vector<std::string> unused;
    for (const std::string& path : ListTree(contentFolder)) {
        // Both sides are compared as text. This works because ImportJob joins relative paths to
        // the same content folder in the same way.
        if (const std::string file = Files::Join(contentFolder, path); Files::SizeOf(file) && !read.contains(file)) {
            unused.push_back(file);
        }
    }
    return unused;
}

} // namespace

PackResult Pack(const PackOptions& options, const std::vector<Importer>& importers) {
    fs::create_directories(options.StoreFolder);
    // canonical needs an existing folder, so the store is created first. It also drops a trailing
    // slash: "out/GameRes/" leads to "GameRes.imports" beside the store, not to a file inside it.
    const std::string recordsFile = fs::canonical(options.StoreFolder).string() + ".imports";
    Records records;
    std::vector<Import> imports = Plan(options, importers, LoadImportRecords(recordsFile), records);
    RunAll(imports, options);

    PackResult result{.ImportCount = static_cast<int>(imports.size())};
    for (Import& import : imports) {
        if (import.Error.empty()) {
            // A failed source gets no record, so the next run tries it again.
            records[import.Source] = std::move(import.Record);
        } else {
            result.Errors.push_back(import.Error);
        }
    }
    // Saved before the errors are looked at, so that one mistake does not make the successful
    // imports run again.
    SaveImportRecords(recordsFile, records);
    if (result.Errors.empty()) {
        // Skipped after failed imports, whose assets are absent from the records and would make
        // sound mentions of them look wrong.
        result.Errors = CheckStore(records);
    }
    if (result.Errors.empty()) {
        const Quarn::AssetLoaderInfo index = MakeIndex(records, options.Version);
        Publish(index, options.StoreFolder);
        if (!options.TablesFolder.empty()) {
            CopyTables(index, options);
        }
        result.AssetCount = index.AssetMetas->Count();
        result.UnusedFiles = FindUnusedFiles(records, options.ContentFolder);
    }
    return result;
}

} // namespace Game
