/*
 * Puts the settings window into the popup layer, builds its two tabs and decides which one is in
 * front: the battle tab if a battle is running, while otherwise its menu item is hidden.
 */
#include "screens/GameSetting/GameSettingUI.h"

#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "engine/ui/FUIToggle.h"
#include "engine/ui/UIDefine.h"
#include "screens/GameSetting/GameSettingBattleUI.h"
#include "screens/GameSetting/GameSettingGeneralUI.h"
#include "screens/SmallTips/SmallTipsUI.h"

namespace Game {

Node& GameSettingUI::Layer() const {
    return *UIDefine::Inst->PopupLayer;
}

void GameSettingUI::OnBegin() {
    AddChild<GameSettingGeneralUI>(QUI("general"));
    // Added in either case, as this tab looks for a battle itself.
    AddChild<GameSettingBattleUI>(QUI("battle"));
    // The feedback and the debug command alike.
    SmallTipsUI::TellOfUndrawable(Asset->GetNode());

    auto& battleTab = Q<FUIToggle>("battle menu item");
    if (BattleManager::Scene()) {
        battleTab.SetIsSelected(true);
    } else {
        battleTab.GetNode().SetActive(false);
    }
}

} // namespace Game
