#pragma once

#include "client/panels/UIScript.h"

namespace Game {

/// A window: the panel of a module. Those of the window layer share one focus, and a history from which the last
/// returns when the focused one closes; popups lie above them and take no part in either. A window that overrides
/// `OnEnd`, `OnEnable` or `OnDisable` calls this class's first.
class MainUIScript : public UIScript {
public:
    /// Oldest first.
    static inline std::vector<Weak<MainUIScript>> WindowHistories;
    static inline Weak<MainUIScript> WindowFocused;

    /// Closes the windows of the history, and then the focused one.
    static void ClearAllUI();

    /// Whether the window waits in the history when it loses the focus. Otherwise it closes.
    virtual bool IsRecordToHistory() const { return true; }
    virtual Node& Layer() const;

    /// Puts a copy of the layout on the window's layer and begins.
    void BeginOn(const UIAssetConfig& layout);
    /// The module was opened although the window is open. It leaves the history, drops its children, listens and
    /// routines, and begins again on a fresh copy of its layout, so `OnBegin` never meets handlers of its own.
    virtual void OnBeginAgain();

protected:
    void OnEnd() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsOnWindowLayer() const;
    void TakeFocus();

    Weak<const UIAssetConfig> mOriginalLayout;
};

} // namespace Game
