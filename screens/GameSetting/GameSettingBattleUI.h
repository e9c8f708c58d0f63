#pragma once

#include "battle/core/BattleFwd.h"
#include "client/panels/UIScript.h"

namespace Game {

/// The settings' tab for a running battle, which stands still for as long as this panel lives. Without a battle it
/// does nothing.
class GameSettingBattleUI : public UIScript {
public:
    void OnClickExit();

protected:
    void OnBegin() override;
    void OnEnd() override;

private:
    /// "gold 500" gives the local player gold.
    void RunDebugCommand();

    Weak<Battle::BattleScene> mPausedBattle;
};

} // namespace Game
