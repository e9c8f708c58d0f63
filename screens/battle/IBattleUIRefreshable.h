#pragma once

namespace Game {

/// A panel of the battle window that is filled once when the window has begun.
class IBattleUIRefreshable {
public:
    virtual ~IBattleUIRefreshable() = default;

    /// Reads every shown value from the battle again.
    virtual void RefreshData() = 0;
};

} // namespace Game
