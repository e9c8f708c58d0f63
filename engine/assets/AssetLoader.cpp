#include "engine/assets/AssetLoader.h"

#include <algorithm>

#include "base/logging/FDebug.h"
#include "base/text/StringQuarnUtility.h"
#include "engine/assets/AssetFailures.h"
#include "engine/assets/AssetLoaderInfo.h"
#include "platform/Files.h"
#include "platform/scene/Time.h"
#include "serialization/FIO.h"

namespace Quarn {

namespace {

using Platform::Time;
using Params = AssetLoading::Params;
using Completion = CompletionSource<std::shared_ptr<AssetLoaded>>;

constexpr int64_t FRAMES_PER_SWEEP = 100;
constexpr float CACHE_SECONDS = 3;

struct LoaderState {
    AssetLoaderInfo Info;
    std::string CDN;
    std::string PersistentPath;
    std::string PersistentAssetPath;
    std::string ShippedAssetPath;
    SlimDictionary<std::string, std::shared_ptr<AssetLoaded>> Loadeds;
    SlimDictionary<std::string, std::unique_ptr<AssetLoading>> Loadings;
    /// The paths whose dependencies are being requested right now, outermost first.
    std::vector<std::string> Dependents;
};

LoaderState& State() {
    // Never destroyed: at exit, the devices that cached assets would release their memory to are gone.
    static LoaderState* const state = new LoaderState;
    return *state;
}

std::shared_ptr<AssetLoaded> FindCached(std::string_view path) {
    const std::shared_ptr<AssetLoaded>* const cached = State().Loadeds.Find(path);
    return cached != nullptr ? *cached : nullptr;
}

std::shared_ptr<AssetLoaded> UseCached(const AssetLoadReference& reference, std::string_view path) {
    FDebug::Assert(!path.empty(), "path is empty");
    std::shared_ptr<AssetLoaded> cached = FindCached(path);
    if (cached && reference.IsValid()) {
        cached->References.push_back(reference);
    }
    return cached;
}

void OnAwaitedLoadFailure(const Params& params) {
    std::any_cast<const Completion&>(params.UserData).SetCanceled();
}

/// Also for a failure: the dependent fails only once all of its dependencies have been answered, so that no answer can
/// arrive late, at a newer load of the same path.
void OnLoadDependenceComplete(const Params& params) {
    if (const auto* dependent = State().Loadings.Find(std::any_cast<const std::string&>(params.UserData))) {
        --(*dependent)->LoadDependenciesCount;
        if (!params.Loaded) {
            (*dependent)->Failure = "a dependency did not load";
        }
    }
}

void RequestDependencies(AssetLoading& loading) {
    LoaderState& state = State();
    loading.AreDependenciesRequested = true;
    if (!state.Info.AssetMetas) {
        return;
    }
    const AssetLoaderInfo::Meta* const meta = state.Info.Find(loading.Path.Value);
    if (meta == nullptr) {
        loading.Failure = "the index does not list it";
        return;
    }
    state.Dependents.push_back(loading.Path.Value);
    for (const AssetLoaderPath dependency : meta->Dependencies) {
        if (std::ranges::count(state.Dependents, dependency.Value) > 0) {
            loading.Failure = "it depends on itself";
        } else {
            ++loading.LoadDependenciesCount;
            AssetLoader::Load(loading.Path, dependency, &OnLoadDependenceComplete, &OnLoadDependenceComplete,
                              loading.Path.Value);
        }
    }
    state.Dependents.pop_back();
}

std::shared_ptr<AssetLoaded> AddToCache(const AssetLoading& loading) {
    const auto loaded = std::make_shared<AssetLoaded>();
    loaded->Path = loading.Path;
    loaded->MainAsset = loading.MainAsset;
    loaded->Bundle = loading.Bundle;
    loaded->LastActiveTime = Time::Now();
    loaded->CacheTime = CACHE_SECONDS;
    return State().Loadeds.Add(loading.Path.Value, loaded);
}

bool PollPlatform(AssetLoading& loading) {
    loading.LoadDependenciesCount = AssetLoading::STARTED;
    try {
        return loading.Load();
    } catch (const std::exception& error) {
        loading.Failure = error.what();
        return true;
    }
}

/// True when the requests have been answered.
bool Drive(AssetLoading& loading) {
    if (const auto cached = FindCached(loading.Path.Value); cached && loading.LoadDependenciesCount == 0) {
        loading.CallLoadComplete(cached);
        return true;
    }
    if (!loading.AreDependenciesRequested) {
        RequestDependencies(loading);
    }
    if (loading.LoadDependenciesCount > 0 || (loading.Failure.empty() && !PollPlatform(loading))) {
        return false;
    }
    if (loading.MainAsset) {
        loading.CallLoadComplete(AddToCache(loading));
    } else {
        const std::string cause = loading.Failure.empty() ? "" : loading.Failure + "\n";
        FDebug::Error("not found asset: " + loading.Path.Value + "\n" + loading.DescribeRequests() + cause);
        AssetFailures::Report(loading.Path.Value, loading.Failure);
        loading.CallLoadComplete(nullptr);
    }
    return true;
}

void Sweep() {
    for (const std::shared_ptr<AssetLoaded>& loaded : State().Loadeds.Values()) {
        if (!State().Loadings.ContainsKey(loaded->Path.Value)) {
            AssetLoader::Unload(loaded, false);
        }
    }
}

template <class T, class Projection = std::identity>
bool RemoveLast(std::vector<T>& items, const AssetLoadReference& reference, Projection projection = {}) {
    const auto last = std::ranges::find(items.rbegin(), items.rend(), reference, projection);
    if (last == items.rend()) {
        return false;
    }
    items.erase(std::next(last).base());
    return true;
}

} // namespace

void AssetLoader::Initialize(std::string_view shippedPath, std::string_view persistentPath) {
    LoaderState& state = State();
    state.ShippedAssetPath = Platform::Files::Join(shippedPath, GAME_RES_NAME);
    state.PersistentPath = persistentPath;
    state.PersistentAssetPath = Platform::Files::Join(persistentPath, GAME_RES_NAME);
    FIO::CreateDirectory(state.PersistentAssetPath);
}

void AssetLoader::Reset() {
    State() = {};
    AssetFailures::Callback = nullptr;
    AssetLoading::LoadAssetCallback = nullptr;
    AssetLoading::GetAssetCallback = nullptr;
}

AssetLoaderInfo& AssetLoader::Info() {
    return State().Info;
}

const std::string& AssetLoader::CDN() {
    return State().CDN;
}

void AssetLoader::SetCDN(std::string address) {
    State().CDN = std::move(address);
}

const std::string& AssetLoader::PersistentPath() {
    return State().PersistentPath;
}

const std::string& AssetLoader::PersistentAssetPath() {
    return State().PersistentAssetPath;
}

const std::string& AssetLoader::ShippedAssetPath() {
    return State().ShippedAssetPath;
}

const SlimDictionary<std::string, std::shared_ptr<AssetLoaded>>& AssetLoader::AssetLoadeds() {
    return State().Loadeds;
}

const SlimDictionary<std::string, std::unique_ptr<AssetLoading>>& AssetLoader::AssetLoadings() {
    return State().Loadings;
}

Task<std::shared_ptr<AssetLoaded>> AssetLoader::Load(AssetLoadReference reference, AssetLoaderPath path,
                                                     std::source_location origin) {
    if (std::shared_ptr<AssetLoaded> cached = UseCached(reference, path.Value)) {
        co_return cached;
    }
    const Completion completion;
    Load(reference, path, &OnAwaitedLoadComplete, &OnAwaitedLoadFailure, completion, origin);
    co_return co_await completion.Wait();
}

AssetLoading& AssetLoader::Load(const AssetLoadReference& reference, const AssetLoaderPath& path,
                                const Callback& completeCallback, const Callback& failureCallback, std::any userData,
                                std::source_location origin) {
    FDebug::AssertError(!path.Value.empty(), "path is empty");
    LoaderState& state = State();
    if (!state.Loadings.ContainsKey(path.Value)) {
        AssetLoading& added = *state.Loadings.Add(path.Value, std::make_unique<AssetLoading>());
        added.Path = path;
        // A cached asset holds its dependencies already.
        if (!FindCached(path.Value)) {
            RequestDependencies(added);
        }
    }
    AssetLoading& loading = *state.Loadings[path.Value];
    loading.CompleteDatas.push_back({
        .Reference = reference,
        .ReferenceIsValid = reference.IsValid(),
        .DebugStack = FDebug::IsPrint() ? origin.file_name() + (":" + std::to_string(origin.line())) : "",
        .UserData = std::move(userData),
        .CompleteCallback = completeCallback,
        .FailureCallback = failureCallback,
    });
    return loading;
}

AssetLoading& AssetLoader::Load(const AssetLoadReference& reference, const AssetLoaderPath& path,
                                const Callback& completeCallback, std::any userData, std::source_location origin) {
    return Load(reference, path, completeCallback, Callback(), std::move(userData), origin);
}

void AssetLoader::LoadOrGetCache(const AssetLoadReference& reference, std::string_view path,
                                 const Callback& completeCallback, std::any userData, std::source_location origin) {
    if (std::shared_ptr<AssetLoaded> cached = UseCached(reference, path)) {
        completeCallback({std::move(userData), std::move(cached)});
    } else {
        Load(reference, path, completeCallback, Callback(), std::move(userData), origin);
    }
}

void AssetLoader::Update() {
    if (Time::FrameCount() % FRAMES_PER_SWEEP == 0) {
        Sweep();
    }
    for (auto walk = State().Loadings.GetIterator(); walk.Next();) {
        AssetLoading& loading = *walk.Value();
        if (!Drive(loading)) {
            continue;
        }
        if (loading.CompleteDatas.empty()) {
            walk.RemoveSelf();
        } else {
            // Asked for again by one of its own callbacks: those requests begin a new load.
            loading = {.Path = loading.Path, .CompleteDatas = std::move(loading.CompleteDatas)};
        }
    }
}

bool AssetLoader::Unload(std::shared_ptr<AssetLoaded> loaded, bool isForce) {
    std::erase_if(loaded->References, [](const AssetLoadReference& reference) { return !reference.IsValid(); });
    if (!isForce && (!loaded->References.empty() || Time::Now() - loaded->LastActiveTime < loaded->CacheTime)) {
        return false;
    }
    loaded->Unload();
    // A holder of an entry that is gone must not take a newer one of the same path with it.
    if (FindCached(loaded->Path.Value) == loaded) {
        State().Loadeds.Remove(loaded->Path.Value);
    }
    return true;
}

void AssetLoader::RemoveLoading(std::string_view path, const Callback& completeCallback) {
    const bool isAnyPath = StringQuarnUtility::IsBlank(path);
    for (const auto& [key, loading] : State().Loadings) {
        std::vector<AssetLoading::CompleteData>& requests = loading->CompleteDatas;
        const auto request =
            std::ranges::find(requests, completeCallback, &AssetLoading::CompleteData::CompleteCallback);
        if ((isAnyPath || key == path) && request != requests.end()) {
            const std::any userData = std::move(request->UserData);
            requests.erase(request);
            if (const auto* completion = std::any_cast<Completion>(&userData)) {
                completion->SetCanceled();
            }
            return;
        }
    }
}

bool AssetLoader::RemoveAssetReference(std::string_view path, const AssetLoadReference& reference) {
    if (const auto cached = FindCached(path); cached && RemoveLast(cached->References, reference)) {
        Unload(cached, false);
        return true;
    }
    const auto* loading = State().Loadings.Find(path);
    return loading != nullptr &&
           RemoveLast((*loading)->CompleteDatas, reference, &AssetLoading::CompleteData::Reference);
}

void AssetLoader::OnAwaitedLoadComplete(const Params& params) {
    std::any_cast<const Completion&>(params.UserData).SetResult(params.Loaded);
}

} // namespace Quarn
