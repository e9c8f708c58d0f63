#include "screens/GameSetting/GameSettingBattleUI.h"

#include "base/reflection/SystemMethodExtensions.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "platform/ui/elements/TextField.h"
#include "screens/Screens.h"

namespace Game {

void GameSettingBattleUI::OnClickExit() {
    BattleManager::Clear();
    AllModuleDefines::Home().OpenUI();
    Root->CloseSelf();
}

void GameSettingBattleUI::OnBegin() {
    mPausedBattle = BattleManager::Scene();
    if (!mPausedBattle) {
        return;
    }
    Q<FUIButton>("quit").AddClickHandleVoid({this, &GameSettingBattleUI::OnClickExit});
    BattleManager::Pause();
    Q<FUIButton>("debug sure").AddClickHandleVoid({this, &GameSettingBattleUI::RunDebugCommand});
}

void GameSettingBattleUI::OnEnd() {
    if (mPausedBattle) {
        BattleManager::Resume();
    }
}

void GameSettingBattleUI::RunDebugCommand() {
    // The press on Run took the focus, and commands often come a few in a row.
    auto& field = Q<TextField>("debug text");
    field.Focus();
    // It writes to the simulation directly, which the other player's copy would never learn of.
    if (!mPausedBattle || BattleManager::Net() != nullptr) {
        return;
    }
    const auto words = Quarn::StringQuarnUtility::Split(' ', field.String());
    if (words.size() < 2 || words[0] != "gold") {
        return;
    }
    if (const int32_t amount = Quarn::SystemMethodExtensions::ToInt(words[1]); amount != 0) {
        BattleManager::SelfPlayer().AddGold(amount);
    }
}

} // namespace Game
