#pragma once

#include <any>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "base/Task.h"
#include "base/collections/SlimDictionary.h"
#include "engine/assets/AssetLoading.h"

namespace Quarn {

struct AssetLoaderInfo;

/// The way to every asset of the game. However many requests wait for a path, it is loaded once, after its
/// dependencies, and stays cached while a reference to it is valid. Every request is answered: a load that cannot
/// succeed is logged and fails all who wait for it. Main thread only.
class AssetLoader {
public:
    using Callback = AssetLoading::Callback;

    static constexpr std::string_view BUNDLE_EXTENSION = ".b";
    static constexpr std::string_view INFO_FILE_NAME = "info.db";
    static constexpr std::string_view GAME_RES_NAME = "GameRes";
    static constexpr std::string_view BUNDLE_MAIN_ASSET_NAME = "*";

    /// Names the folders in which the shipped and the writable "GameRes" lie, and creates the writable one.
    static void Initialize(std::string_view shippedPath, std::string_view persistentPath);

    /// Back to the state at the program's start, without hooks. Waiting requests are dropped unanswered.
    static void Reset();

    /// The index in force; empty until `AssetSyncer` has run.
    static AssetLoaderInfo& Info();

    /// The address below which the remote "GameRes" lies; empty for none.
    static const std::string& CDN();
    static void SetCDN(std::string address);

    static const std::string& PersistentPath();
    static const std::string& PersistentAssetPath();
    static const std::string& ShippedAssetPath();

    static const SlimDictionary<std::string, std::shared_ptr<AssetLoaded>>& AssetLoadeds();
    static const SlimDictionary<std::string, std::unique_ptr<AssetLoading>>& AssetLoadings();

    /// Does not wait when the asset is cached. A failure, or the end of the owner, is a `CanceledError`.
    static Task<std::shared_ptr<AssetLoaded>> Load(AssetLoadReference reference, AssetLoaderPath path,
                                                   std::source_location origin = std::source_location::current());

    /// Answered in a later `Update`, also for a cached asset. The request fails when the load does, or when a reference
    /// that was valid no longer is.
    static AssetLoading& Load(const AssetLoadReference& reference, const AssetLoaderPath& path,
                              const Callback& completeCallback, const Callback& failureCallback, std::any userData,
                              std::source_location origin = std::source_location::current());

    static AssetLoading& Load(const AssetLoadReference& reference, const AssetLoaderPath& path,
                              const Callback& completeCallback, std::any userData = {},
                              std::source_location origin = std::source_location::current());

    /// Calls back before returning when the asset is cached under exactly this, lower-case, path.
    static void LoadOrGetCache(const AssetLoadReference& reference, std::string_view path,
                               const Callback& completeCallback, std::any userData = {},
                               std::source_location origin = std::source_location::current());

    /// Once a frame: drives the loads, answers requests, and now and then releases what is no longer used.
    static void Update();

    /// False when the entry stays: without `isForce`, while it is referred to or younger than its `CacheTime`.
    static bool Unload(std::shared_ptr<AssetLoaded> loaded, bool isForce);

    /// Withdraws the first request with this callback; a blank path means any. The load itself goes on.
    static void RemoveLoading(std::string_view path, const Callback& completeCallback);

    /// Takes one such reference from the cached asset, or else withdraws one request that was made with it.
    static bool RemoveAssetReference(std::string_view path, const AssetLoadReference& reference);

    /// The complete callback of every awaited request, for `RemoveLoading`.
    static void OnAwaitedLoadComplete(const AssetLoading::Params& params);
};

} // namespace Quarn
