/*
 * Lists the local player's compositions with the number of members present in each. Every refresh
 * event clears the rows and builds them again from the player's data, so a row keeps no state
 * between refreshes. A row must have begun before UpdateProgress is called, because its OnBegin
 * reads the name and the maximum that the label uses.
 */
#include "screens/battle/BattleComposUI.h"

#include "battle/players/BattleActorCompoData.h"
#include "battle/players/BattlePlayer.h"
#include "client/battle/BattleManager.h"
#include "engine/ui/FUIAtlasImage.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/MsgBox/content/MsgBoxCompoUI.h"
#include "screens/Screens.h"
#include "screens/battle/BattleStatisticUI.h"
#include "screens/battle/BattleUI.h"
#include "serialization/configuration/Config.h"

namespace Game {

using Quarn::Config;

void BattleComposUI::Item::UpdateProgress(int32_t membersCount) {
    Text& label = Q<Text>("label");
    // The activated colour needs the full count: with 2 of 3 members the label ends in "(2/3)" and
    // stays unactivated.
    label.SetColor((*Asset)[membersCount == MaxMembersCount ? "activated" : "unactivated"]);
    label.SetString(Name + " (" + std::to_string(membersCount) + "/" + std::to_string(MaxMembersCount) + ")");
}

void BattleComposUI::Item::OnBegin() {
    Q<FUIClickable>("btn").AddClickHandleVoid({this, &Item::OnClick});
    const CompoViewCfg& view = Config<CompoViewCfg>::Get(CompoSid);
    Name = view.Name;
    Q<FUIAtlasImage>("icon").SetSpriteFromName(view.Icon);
    MaxMembersCount = static_cast<int32_t>(Config<Battle::BattleActorCompoData>::Get(CompoSid).Members.size());
}

void BattleComposUI::Item::OnClick() {
    AllModuleDefines::MsgBox().OpenUI(std::make_shared<MsgBoxCompoUI>(CompoSid));
}

void BattleComposUI::Refresh() {
    ClearChildren();
    for (const auto& [sid, members] : BattleManager::SelfPlayer().Compos.HaveCompos) {
        // A composition whose member list is empty gets no row.
        if (!members.empty()) {
            Item& row = AddChild<Item>(QUI("item").Instantiate(Q<Node>("container")), sid, true);
            row.UpdateProgress(static_cast<int32_t>(members.size()));
        }
    }
}

void BattleComposUI::OnBegin() {
    BindOpenButton("open btn");
    EventAutoRemoveListener().Listen(BattleManager::SelfPlayer(), this, &BattleComposUI::OnCompoRefresh);
}

// The base class disables this panel when the compositions are opened.
UIScript& BattleComposUI::Rival() const {
    return *BattleUI::Of(*this).StatisticUI;
}

} // namespace Game
