#pragma once

#include <string>

#include "base/Delegate.h"

namespace Quarn {

/// Brings the writable asset store up to date from the remote one, and decides which index is in force.
///
/// A download is checked against its entry and put in place whole, and the index is replaced last, so a run may be cut
/// off at any point. After a successful run no downloaded file hides a shipped one that the index means.
class AssetSyncer {
public:
    /// Called once for each run: with an empty text on success, else with the error.
    static inline Delegate<void(const std::string& error)> CompleteCallback;
    /// The progress goes from 0 to 1.
    static inline Delegate<void(float progress, const std::string& text)> ProgressCallback;

    /// Starts a run, which the frame loop carries on. No asset may be asked for until it has succeeded.
    static void Start();

    /// Drops a run without reporting it, and forgets the callbacks.
    static void Reset();
};

} // namespace Quarn
