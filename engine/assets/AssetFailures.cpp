/*
 * Offers each failed load to the living claims and calls Callback only if none of them covers the
 * path. Claims enter a common list when built and leave it when destroyed, so the list never holds
 * a dead one.
 */
#include "engine/assets/AssetFailures.h"

#include <algorithm>
#include <vector>

#include <fmt/core.h>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetLoaderInfo.h"

namespace Quarn {
namespace {

std::vector<AssetFailures::Claim*>& Claims() {
    static std::vector<AssetFailures::Claim*> claims;
    return claims;
}

} // namespace

AssetFailures::Claim::Claim(std::initializer_list<AssetLoaderPath> paths) {
    for (const AssetLoaderPath& path : paths) {
        Add(path.Value);
    }
    Claims().push_back(this);
}

AssetFailures::Claim::~Claim() {
    std::erase(Claims(), this);
}

void AssetFailures::Claim::Add(const std::string& path) {
    // Stopping at a known path visits shared dependencies once and ends a cycle such as A, B, A.
    if (!mPaths.insert(path).second) {
        return;
    }
    // A path that the index lacks is still claimed, just without dependencies.
    if (const AssetLoaderInfo::Meta* const meta = AssetLoader::Info().Find(path)) {
        for (const std::string& dependency : meta->Dependencies) {
            Add(dependency);
        }
    }
}

void AssetFailures::Report(const std::string& path, const std::string& cause) {
    bool isClaimed = false;
    // Goes through all claims, since several may cover the same path and each keeps its own first
    // failure.
    for (Claim* const claim : Claims()) {
        if (claim->mPaths.contains(path)) {
            isClaimed = true;
            // A dependency fails before its dependents, and it is the cause.
            if (claim->mFirst.empty()) {
                claim->mFirst = fmt::format("{0}: {1}", path, cause);
            }
        }
    }
    if (!isClaimed) {
        Callback(path, cause);
    }
}

} // namespace Quarn
