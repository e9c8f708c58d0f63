/*
 * Finds the faults that show only when the assets of all sources are seen together. CheckStore
 * joins them into one table by path, then puts each mention to FaultOf, which asks LeadsTo whether
 * the dependencies lead back to the holder. The table must be complete before the first mention is
 * checked, since an asset may mention one from a later source.
 */
#include "tools/pack/StoreCheck.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>

namespace Game {

namespace {

using Assets = std::map<std::string, const PackedAsset*>;

bool LeadsTo(const Assets& assets, const std::string& from, const std::string& goal, std::set<std::string>& visited) {
    if (from == goal) {
        return true;
    }
    // `visited` ends the search on a cycle that misses `goal`: if B and C depend on each other, a
    // search for A from B goes to C and stops on meeting B again. A path without an asset ends it
    // too, before `at` could throw.
    return visited.insert(from).second && assets.contains(from) &&
           std::ranges::any_of(assets.at(from)->Meta.Dependencies,
                               [&](const std::string& next) { return LeadsTo(assets, next, goal, visited); });
}

std::string FaultOf(const AssetMention& mention, const std::string& holder, const Assets& assets) {
    const auto target = assets.find(mention.Path);
    if (target == assets.end()) {
        return fmt::format("there is no asset '{}'", mention.Path);
    }
    const PackedAsset& asset = *target->second;
    if (!mention.Part.empty() && !asset.Parts.contains(mention.Part)) {
        return fmt::format("'{}' has no part '{}'", mention.Path, mention.Part);
    }
    const std::string& typeName = mention.Part.empty() ? asset.TypeName : asset.Parts.at(mention.Part);
    if (!mention.TypeName.empty() && mention.TypeName != typeName) {
        return fmt::format("'{}' gives a {}, but a {} is needed", mention.Path, typeName, mention.TypeName);
    }
    std::set<std::string> visited;
    return LeadsTo(assets, mention.Path, holder, visited) ? fmt::format("'{}' depends on itself", holder) : "";
}

} // namespace

std::vector<std::string> CheckStore(const std::map<std::string, ImportRecord>& records) {
    std::set<std::string> errors;
    Assets assets;
    for (const auto& [source, record] : records) {
        for (const PackedAsset& asset : record.Assets) {
            // The first source in the map's order keeps the path, and the later one is reported.
            if (!assets.emplace(asset.Path, &asset).second) {
                errors.insert(fmt::format("{}: another source makes '{}' too", source, asset.Path));
            }
        }
    }
    for (const auto& [path, asset] : assets) {
        for (const AssetMention& mention : asset->Mentions) {
            if (const std::string fault = FaultOf(mention, path, assets); !fault.empty()) {
                errors.insert(fmt::format("{}:{}: {}", mention.File, mention.Line, fault));
            }
        }
    }
    // The set has sorted the lines as text and merged equal ones.
    return {errors.begin(), errors.end()};
}

} // namespace Game
