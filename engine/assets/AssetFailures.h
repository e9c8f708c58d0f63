#pragma once

#include <string>
#include <unordered_set>

#include "base/Delegate.h"
#include "engine/assets/AssetLoaderPath.h"

namespace Quarn {

/// Where the asset loader reports each load that fails, before it answers those who asked for the asset.
struct AssetFailures {
    /// Hears of every failure that no `Claim` takes.
    static inline Delegate<void(const std::string& path, const std::string& cause)> Callback;

    /// While it lives, it takes the failures of some assets and of all that they depend on, which then reach no
    /// `Callback`: for a flow that cannot go on without them and tells the player itself. Main thread only.
    class Claim {
    public:
        /// The dependencies are those that the index in force lists.
        explicit Claim(std::initializer_list<AssetLoaderPath> paths);
        ~Claim();
        Claim(const Claim&) = delete;
        Claim& operator=(const Claim&) = delete;

        /// The first failure, as "path: cause"; empty while there has been none.
        const std::string& First() const { return mFirst; }

    private:
        friend struct AssetFailures;

        void Add(const std::string& path);

        std::unordered_set<std::string> mPaths;
        std::string mFirst;
    };

    static void Report(const std::string& path, const std::string& cause);
};

} // namespace Quarn
