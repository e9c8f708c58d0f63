#include "engine/assets/AssetLoading.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/logging/FDebug.h"
#include "engine/assets/AssetLoader.h"
#include "platform/assets/Bundle.h"

namespace Quarn {

namespace {

using AssetRef = Platform::AssetRef<Platform::Asset>;

std::string Describe(const AssetLoading::Callback& callback) {
    return callback ? fmt::format("callback {:08x}", callback.GetHashCode()) : "";
}

void Answer(const AssetLoading::CompleteData& request, const std::shared_ptr<AssetLoaded>& loaded) {
    const bool isValid = request.Reference.IsValid();
    if (loaded && isValid) {
        loaded->References.push_back(request.Reference);
    }
    const bool hasFailed = !loaded || (request.ReferenceIsValid && !isValid);
    try {
        (hasFailed ? request.FailureCallback : request.CompleteCallback)({request.UserData, loaded});
    } catch (const std::exception& error) {
        FDebug::Error("call complete error: {0}\nAssetLoading\n{1}\n\n{2}", Describe(request.CompleteCallback),
                      std::string(error.what()), request.DebugStack);
    }
}

} // namespace

bool AssetLoading::Load() {
    if (!AsyncLoading) {
        Started started = LoadAssetCallback(Path);
        if (AssetRef* const asset = std::get_if<AssetRef>(&started)) {
            MainAsset = std::move(*asset);
        } else {
            AsyncLoading = std::get<0>(std::move(started));
        }
        return !AsyncLoading;
    }
    if (!AsyncLoading->Poll()) {
        return false;
    }
    Result result = GetAssetCallback(AsyncLoading.get());
    if (AssetRef* const asset = std::get_if<AssetRef>(&result)) {
        MainAsset = std::move(*asset);
    } else {
        Bundle = std::get<1>(std::move(result));
        MainAsset = Bundle ? Bundle->Find(AssetLoader::BUNDLE_MAIN_ASSET_NAME) : nullptr;
    }
    return true;
}

void AssetLoading::CallLoadComplete(const std::shared_ptr<AssetLoaded>& loaded) {
    for (CompleteData& request : CompleteDatas) {
        request.IsDue = true;
    }
    // The list is searched afresh each time: a callback may make requests, and withdraw those that are still due.
    for (;;) {
        const auto last = std::ranges::find(CompleteDatas.rbegin(), CompleteDatas.rend(), true, &CompleteData::IsDue);
        if (last == CompleteDatas.rend()) {
            return;
        }
        const CompleteData request = std::move(*last);
        CompleteDatas.erase(std::next(last).base());
        Answer(request, loaded);
    }
}

std::string AssetLoading::DescribeRequests() const {
    std::string report;
    for (auto request = CompleteDatas.rbegin(); request != CompleteDatas.rend(); ++request) {
        report += Describe(request->CompleteCallback) + "\n" + request->DebugStack + "\n\n";
    }
    return report;
}

} // namespace Quarn
