/*
 * Drives the tray from a timer that is registered while the panel is enabled. Each tick first
 * checks whether the tray has to close, and only if it stays open moves the fade one step and
 * calls the subclass's hook.
 */
#include "screens/battle/shops/BattleShopTrayUI.h"

#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "engine/EngineTimer.h"
#include "platform/scene/Time.h"
#include "platform/ui/elements/Fader.h"
#include "screens/battle/FieldPress.h"

namespace Game {
namespace {

// At this rate a full fade between 0 and 1 takes about 0.29 seconds.
constexpr float FADE_PER_SECOND = 3.5F;

} // namespace

void BattleShopTrayUI::OnBegin() {
    CanvasGroup = &Asset->GetNode().GetComponent<Fader>();
}

void BattleShopTrayUI::OnEnable() {
    EngineTimer::Add({this, &BattleShopTrayUI::Update}, 0, EngineTimer::FOREVER);
}

void BattleShopTrayUI::OnDisable() {
    // Names the same object and method as OnEnable, which is how the timer finds the entry.
    EngineTimer::Remove({this, &BattleShopTrayUI::Update});
}

void BattleShopTrayUI::Update() {
    if (!BattleManager::Scene()) {
        Disable(false);
        return;
    }
    if (DisableOnFieldPress(*this)) {
        return;
    }
    const float change = FADE_PER_SECOND * Platform::Time::Delta();
    CanvasGroup->SetAlpha(CanvasGroup->Alpha() + (IsInTheWay() ? -change : change));
    OnUpdate();
}

} // namespace Game
