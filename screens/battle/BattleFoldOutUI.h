#pragma once

#include "client/panels/UIScript.h"

namespace Game {

/// One of the two lists at the battle window's left edge. Its button opens and closes it; opening the other one or
/// tapping the battlefield closes it.
class BattleFoldOutUI : public UIScript {
protected:
    /// The list that is never open together with this one.
    virtual UIScript& Rival() const = 0;
    /// Every frame while the list is open.
    virtual void Update();

    void BindOpenButton(std::string_view name);
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClickOpen();
};

} // namespace Game
