#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "base/Delegate.h"
#include "engine/assets/AssetLoaded.h"
#include "platform/AsyncOperation.h"

namespace Quarn {

/// One load in flight, and the requests that wait for it.
struct AssetLoading {
    struct Params {
        std::any UserData;
        /// Null when the load failed.
        std::shared_ptr<AssetLoaded> Loaded;

        operator const std::shared_ptr<AssetLoaded>&() const { return Loaded; }
    };

    using Callback = Delegate<void(const Params&)>;

    struct CompleteData {
        AssetLoadReference Reference;
        /// As it was when the request was made.
        bool ReferenceIsValid = false;
        /// Where the request was made; empty unless the `Print` level is on.
        std::string DebugStack;
        std::any UserData;
        Callback CompleteCallback;
        Callback FailureCallback;
        /// Set while the request's turn in a dispatch is still to come.
        bool IsDue = false;
    };

    /// An operation to poll, or the asset itself.
    using Started = std::variant<std::unique_ptr<Platform::AsyncOperation>, Platform::AssetRef<Platform::Asset>>;
    /// Null in either form when the asset is missing.
    using Result = std::variant<Platform::AssetRef<Platform::Asset>, std::shared_ptr<Platform::Bundle>>;

    static constexpr int32_t STARTED = -1;

    /// How a path becomes an asset. The client installs both hooks; `StoreHooks` has the ones for an asset store.
    static inline Delegate<Started(const AssetLoaderPath&)> LoadAssetCallback;
    static inline Delegate<Result(Platform::AsyncOperation*)> GetAssetCallback;

    AssetLoaderPath Path;
    /// In the order in which they were made.
    std::vector<CompleteData> CompleteDatas;
    /// The dependencies that are still to be answered, or `STARTED`.
    int32_t LoadDependenciesCount = 0;
    bool AreDependenciesRequested = false;
    /// Why the load cannot succeed, once that is known.
    std::string Failure;
    std::unique_ptr<Platform::AsyncOperation> AsyncLoading;
    std::shared_ptr<Platform::Bundle> Bundle;
    Platform::AssetRef<Platform::Asset> MainAsset;

    /// Starts or polls the platform's load; true when that is over, with or without a `MainAsset`.
    bool Load();

    /// Answers the waiting requests, the last first. Those that a callback adds stay in the list.
    void CallLoadComplete(const std::shared_ptr<AssetLoaded>& loaded);

    /// Who is waiting, for an error report.
    std::string DescribeRequests() const;
};

} // namespace Quarn
