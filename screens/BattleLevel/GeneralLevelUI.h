#pragma once

#include "client/panels/UIScript.h"

namespace Game {

class CostBoxUI;
struct PlayerDataChangeEvent;

/// The tab of the levels against waves: their difficulties, and what the selected one costs and earns. The node of each
/// difficulty's toggle is named by the sid of its level.
class GeneralLevelUI : public UIScript {
protected:
    void OnBegin() override;

private:
    void OnSetDifficulty(FUIToggle& toggle);
    void OnPlayerDataChange(const PlayerDataChangeEvent& event);
    void ShowRewards(uint32_t poolSid);
    Task<> OnClickFight();

    Weak<CostBoxUI> mCostUI;
    Weak<FUIToggleRoot> mToggleRootUI;
};

} // namespace Game
