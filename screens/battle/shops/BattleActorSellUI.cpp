/*
 * Shows the sell area with the name and sell price of a dragged hero, reddens it while the pointer
 * is over it, and tells at the drop whether the pointer was inside. `OnBegin` has to store the
 * plain colour before the other methods can put it back.
 */
#include "screens/battle/shops/BattleActorSellUI.h"

#include "battle/players/BattlePrices.h"
#include "engine/ui/FUIEnterable.h"
#include "platform/input/Input.h"
#include "platform/ui/Rect.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/Screens.h"
#include "serialization/configuration/Config.h"

namespace Game {

void BattleActorSellUI::EnableWithSetData(uint32_t actorSid, uint8_t star) {
    // The last drag may have ended with the area still red.
    Q<Image>("bg").SetColor(mBgColor);
    Q<Text>("name").SetString(Quarn::Config<ActorViewCfg>::Get(actorSid).Name);
    Q<Text>("price").SetString(std::to_string(Battle::BattlePrices::HeroSellValue(actorSid, star)));
    Q<FUIEnterable>("enterable").Listen({this, &BattleActorSellUI::OnEnter}, {this, &BattleActorSellUI::OnExit});
    Enable(true);
}

bool BattleActorSellUI::DisableWithCheckInSellArea() {
    // An area that is already off answers false, so one showing yields at most one sale.
    if (IsDisabled) {
        return false;
    }
    const bool isInside = Rect::Of(Q<Node>("bg")).ContainsScreenPoint(Platform::Input::PointerPosition());
    Disable(true);
    return isInside;
}

void BattleActorSellUI::OnBegin() {
    mBgColor = Q<Image>("bg").Color();
}

void BattleActorSellUI::OnEnter(FUIEnterable&) {
    if (!IsDisabled) {
        Q<Image>("bg").SetColor(Platform::Colors::RED);
    }
}

void BattleActorSellUI::OnExit(FUIEnterable&) {
    Q<Image>("bg").SetColor(mBgColor);
}

} // namespace Game
