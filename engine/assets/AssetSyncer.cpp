/*
 * Runs one coroutine that compares the remote index with the two on this machine, fetches files
 * that do not match and settles which index `AssetLoader::Info()` holds. With a CDN, the remote
 * index is parsed into `Info()` before the local ones are read. If a local index is newer than
 * `Info()`, it takes over and nothing is downloaded; otherwise the entries are tested and fetched
 * one after the other. A standard exception from these steps ends in `Run`, which passes its text
 * on.
 */
#include "engine/assets/AssetSyncer.h"

#include <algorithm>

#include "base/Task.h"
#include "base/logging/FDebug.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "engine/assets/StoreFiles.h"
#include "platform/Files.h"
#include "platform/net/WebRequest.h"
#include "serialization/DataSerializer.h"
#include "serialization/FIO.h"

namespace Quarn {

namespace {

using Platform::Files;
using Platform::WebRequest;
using Meta = AssetLoaderInfo::Meta;

constexpr float REMOTE_INDEX_TIMEOUT = 5;

TaskScope runs;

/// The two indexes on this machine.
struct LocalIndexes {
    AssetLoaderInfo Shipped;
    AssetLoaderInfo Writable;

    // The shipped index wins unless it is older. The result refers into this struct and must not
    // outlive it.
    const AssetLoaderInfo& Newest() const { return Shipped.IsOlderThan(Writable) ? Writable : Shipped; }
};

void ReportProgress(float progress, const std::string& text) {
    FDebug::NotNull(AssetSyncer::ProgressCallback, "no progress callback is set");
    AssetSyncer::ProgressCallback(progress, text);
}

std::string RemoteAddress(std::string_view fileName) {
    return Files::Join(Files::Join(AssetLoader::CDN(), AssetLoader::GAME_RES_NAME), fileName);
}

std::string WritablePath(std::string_view fileName) {
    return Files::Join(AssetLoader::PersistentAssetPath(), fileName);
}

void Store(std::string_view fileName, std::span<const uint8_t> bytes) {
    FIO::CreateDirectory(AssetLoader::PersistentAssetPath());
    Files::Replace(WritablePath(fileName), bytes);
}

bool Lists(const AssetLoaderInfo& index, const std::string& path, const Meta& meta) {
    const Meta* const listed = index.Find(path);
    return listed != nullptr && *listed == meta;
}

/// The length is enough for a file that was checked when it came: one that the writable index lists.
bool HasDownloaded(const LocalIndexes& local, const std::string& path, const Meta& meta) {
    const std::string file = WritablePath(meta.FileNameStr());
    // The size is compared first, so a file is read and hashed only when its length fits and the
    // writable index does not list it. That is how files from a run that was cut off are accepted
    // without a new download.
    return Files::SizeOf(file) == meta.Size && (Lists(local.Writable, path, meta) || meta.Describes(Files::Read(file)));
}

// A file in the writable store is judged by itself, even if the shipped index lists the same
// entry: a wrong one there would hide the shipped file, so it is replaced.
bool NeedsDownload(const LocalIndexes& local, const std::string& path, const Meta& meta) {
    if (Files::SizeOf(WritablePath(meta.FileNameStr()))) {
        return !HasDownloaded(local, path, meta);
    }
    return !Lists(local.Shipped, path, meta);
}

bool LacksDownloads(const LocalIndexes& local) {
    for (const auto& [path, meta] : *local.Writable.AssetMetas) {
        if (!HasDownloaded(local, path, meta) && !Lists(local.Shipped, path, meta)) {
            return true;
        }
    }
    return false;
}

void RemoveStaleDownloads(const LocalIndexes& local) {
    for (const auto& [path, meta] : *local.Newest().AssetMetas) {
        // This also holds where nothing was downloaded, so the file to delete may not exist. An
        // entry that was not shipped is left alone, as there is nothing to fall back on.
        if (Lists(local.Shipped, path, meta) && !HasDownloaded(local, path, meta)) {
            FIO::TryDeleteFile(WritablePath(meta.FileNameStr()));
        }
    }
}

/// A damaged one counts as none, or it would keep the player out for good: downloads are then checked by their hashes.
AssetLoaderInfo ReadWritableIndex() {
    const std::string file = WritablePath(AssetLoader::INFO_FILE_NAME);
    try {
        return Files::SizeOf(file) ? StoreFiles::ParseIndex(Files::Read(file), file) : AssetLoaderInfo();
    } catch (const Error& error) {
        FDebug::Error(error.what());
        FIO::TryDeleteFile(file);
        return {};
    }
}

Task<> LoadRemoteIndex() {
    ReportProgress(0, "load remote info");
    const auto request =
        WebRequest::Get(RemoteAddress(AssetLoader::INFO_FILE_NAME),
                        {.Headers = {"Cache-Control: no-cache"}, .TimeoutSeconds = REMOTE_INDEX_TIMEOUT});
    co_await request->Wait();
    if (!request->IsSuccess()) {
        throw IOError("load info failure " + request->Error() + "\n" + request->Address());
    }
    AssetLoader::Info() = StoreFiles::ParseIndex(request->Bytes(), request->Address(), AssetLoader::Info());
}

Task<LocalIndexes> LoadLocalIndexes() {
    ReportProgress(0, "load local info");
    const std::string shipped = Files::Join(AssetLoader::ShippedAssetPath(), AssetLoader::INFO_FILE_NAME);
    const auto request = WebRequest::GetFile(shipped);
    co_await request->Wait();
    FDebug::Assert(request->IsSuccess(), request->Error());
    LocalIndexes local{StoreFiles::ParseIndex(request->Bytes(), shipped), ReadWritableIndex()};
    // No server offers what that version lacks, and an older game is better than one with holes.
    if (AssetLoader::Info().IsOlderThan(local.Writable) && LacksDownloads(local)) {
        FDebug::Warn("the downloaded assets are incomplete; going on without them");
        local.Writable = {};
    }
    co_return local;
}

Task<> Download(std::string path, Meta meta) {
    // The response is capped at the size the entry promises. A negative size becomes 0 first,
    // since -1 cast to `size_t` would be the largest possible cap.
    const auto request =
        WebRequest::Get(RemoteAddress(meta.FileNameStr()), {.MaxBytes = static_cast<size_t>(std::max(0, meta.Size))});
    co_await request->Wait();
    if (!request->IsSuccess() || !meta.Describes(request->Bytes())) {
        const std::string cause = request->IsSuccess() ? "wrong size or hash" : request->Error();
        throw IOError("download " + path + " failure " + cause + "\n" + path);
    }
    Store(meta.FileNameStr(), request->Bytes());
}

Task<> Synchronise() {
    if (!AssetLoader::CDN().empty()) {
        co_await LoadRemoteIndex();
    }
    const LocalIndexes local = co_await LoadLocalIndexes();
    if (AssetLoader::Info().IsOlderThan(local.Newest())) {
        RemoveStaleDownloads(local);
        AssetLoader::Info() = local.Newest();
        co_return;
    }
    ReportProgress(0, "compare info assets");
    const AssetLoaderInfo wanted = AssetLoader::Info();
    FDebug::NotNull(wanted.AssetMetas, "the index has no table of assets");
    int downloads = 0;
    for (const auto& [path, meta] : *wanted.AssetMetas) {
        if (NeedsDownload(local, path, meta)) {
            // Counts the downloads begun before this one against all entries: with 200 entries,
            // the third download reports 2 / 200 = 0.01.
            ReportProgress(static_cast<float>(downloads++) / static_cast<float>(wanted.AssetMetas->Count()), path);
            co_await Download(path, meta);
        }
    }
    // `HasDownloaded` trusts the length alone for entries that the writable index lists, so the
    // index may be stored only after every file it names has passed its check.
    Store(AssetLoader::INFO_FILE_NAME, DataSerializer::Serialize(wanted));
}

Task<> Run() {
    std::string error;
    try {
        co_await Synchronise();
    } catch (const std::exception& failure) {
        error = failure.what();
    }
    // Called outside the `try`, so that an exception from the callback itself is not caught here
    // and reported as a second completion.
    AssetSyncer::CompleteCallback(error);
}

} // namespace

void AssetSyncer::Start() {
    runs.Start(Run());
}

void AssetSyncer::Reset() {
    runs.Cancel();
    CompleteCallback = nullptr;
    ProgressCallback = nullptr;
}

} // namespace Quarn
