/*
 * Draws both amounts once at the start and again when a change event names one of the two fields.
 * While no player is logged in, the texts stay as they are.
 */
#include "screens/boxes/PlayerAssetInfoUI.h"

#include "client/login/LoginService.h"
#include "screens/Screens.h"

namespace Game {

void PlayerAssetInfoUI::OnBegin() {
    Refresh();
    AllModuleDefines::Login().Listen(EventAutoRemoveListener(), this, &PlayerAssetInfoUI::OnPlayerDataChange);
}

void PlayerAssetInfoUI::Refresh() {
    if (const PlayerData* const player = LoginService::PlayerData()) {
        Q<Text>("gold").SetString(std::to_string(player->Gold));
        Q<Text>("rmb").SetString(std::to_string(player->Rmb));
    }
}

void PlayerAssetInfoUI::OnPlayerDataChange(const PlayerDataChangeEvent& event) {
    if (event.FieldName == "Gold" || event.FieldName == "Rmb") {
        Refresh();
    }
}

} // namespace Game
