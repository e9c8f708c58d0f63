/*
 * Shows the rest between fights. The rest event opens the panel and starts a timer that polls the
 * script's RestTimeout, and the fire event closes the panel again. mLastTimeleft links the two: it
 * lets a poll skip a count that is already on screen.
 */
#include "screens/battle/BattleRestUI.h"

#include "battle/core/BattleDef.h"
#include "battle/events/BattleEvents.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "engine/EngineTimer.h"
#include "platform/tween/Tweens.h"
#include "screens/PanelSound.h"
#include "screens/Screens.h"
#include "screens/battle/BattleUI.h"
#include "screens/battle/shops/BattleActorShopUI.h"

namespace Game {
namespace {

constexpr float COOL_DOWN_SECONDS = 1;
constexpr int32_t FIRST_PULSING_COUNT = 9;
constexpr float PULSE_SCALE = 6;
constexpr float PULSE_SECONDS = 0.2F;

} // namespace

// Polled far more often than the count changes, so an equal count returns before the tweens could
// restart.
void BattleRestUI::Refresh() {
    const Weak<Battle::BattleScene> scene = BattleManager::Scene();
    if (!scene || scene->Script->RestTimeout == mLastTimeleft) {
        return;
    }
    mLastTimeleft = scene->Script->RestTimeout;
    Text& countdown = Q<Text>("countdown");
    countdown.SetString(std::to_string(mLastTimeleft));
    Tweens::Tint(countdown, Platform::Colors::WHITE, COOL_DOWN_SECONDS).From(Platform::Colors::RED);
    // 10 only flashes red, while 9 also swells to six times its size and back, 0.2 seconds each
    // way.
    if (mLastTimeleft <= FIRST_PULSING_COUNT) {
        Tweens::Scale(countdown.GetNode(), PULSE_SCALE, PULSE_SECONDS).From(1.0F).SetYoyoLoops(2);
    }
}

void BattleRestUI::OnBegin() {
    Battle::BattleScene& scene = *BattleManager::Scene();
    scene.Listen(this, &BattleRestUI::OnRest);
    scene.Listen(this, &BattleRestUI::OnFire);
    auto& cancelRest = Q<FUIButton>("cancel rest");
    if (scene.Players.size() == 1) {
        cancelRest.AddClickHandleVoid({this, &BattleRestUI::OnClickCancelRest});
    } else {
        cancelRest.GetNode().SetActive(false);
    }
}

void BattleRestUI::OnEnd() {
    EngineTimer::Remove({this, &BattleRestUI::Refresh});
}

void BattleRestUI::OnClickCancelRest() {
    // A click that arrives once the panel is closed must not push the command.
    if (!IsDisabled) {
        BattleManager::PushCommand(Battle::ImmediateFireCommand());
    }
}

void BattleRestUI::OnRest(const Battle::BattleRestEvent&) {
    Enable(true);
    Refresh();
    EngineTimer::Add({this, &BattleRestUI::Refresh}, Battle::BattleDef::FRAME_RATE_DELTA.ToFloat(),
                     EngineTimer::FOREVER);
    // RoundIndex counts from 0, so index 0 is shown as "1".
    Q<Text>("round").SetString(std::to_string(BattleManager::Scene()->Script->RoundIndex + 1));
}

void BattleRestUI::OnFire(const Battle::BattleFireEvent&) {
    // While this is 0, any other count passes as a change, even the number that was shown last.
    mLastTimeleft = 0;
    Disable(true);
    BattleUI::Of(*this).ActorShopUI->Disable(true);
    PlayPanelSound(*Root, "fight sound");
}

} // namespace Game
