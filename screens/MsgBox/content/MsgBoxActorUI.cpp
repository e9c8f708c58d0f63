/*
 * Fills the page from the actor's row in `ActorViewCfg` and adds its card with clicks turned off,
 * so it only shows the actor.
 */
#include "screens/MsgBox/content/MsgBoxActorUI.h"

#include "protocol/tables/ViewCfg.h"
#include "screens/Screens.h"
#include "screens/battle/shops/BattleActorCardUI.h"
#include "serialization/configuration/Config.h"

namespace Game {

void MsgBoxActorUI::OnBegin() {
    Q<Text>("description").SetString(Quarn::Config<ActorViewCfg>::Get(Sid).Description);
    AddChild<BattleActorCardUI>(QUI("card"), BattleActorCardUI::Params{.ActorSid = Sid, .IsDisableClick = true}, true);
}

} // namespace Game
