/*
 * Shows the local player's gold, level and population, and sends the order to buy a level. Events
 * from the player redraw the part that changed, while RefreshData redraws everything, since the
 * level's refresh ends with the population's. A click changes no label: it pushes a command, and
 * the sound and the new numbers follow when the level event arrives.
 */
#include "screens/battle/BattleBasicInfoUI.h"

#include "base/text/StringQuarnUtility.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/BattlePrices.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "platform/tween/Tweens.h"
#include "screens/PanelSound.h"
#include "screens/Screens.h"

namespace Game {
namespace {

constexpr float ROLL_SECONDS = 0.5F;
constexpr float SWELL_SECONDS = 0.2F;
constexpr float REDDEN_SECONDS = 0.3F;

void Flash(Text& amount, int32_t intensity) {
    // A flash returns to the look that it finds, so it must not start in the middle of another.
    Tweens::Complete(amount.GetNode());
    Tweens::Scale(amount.GetNode(), static_cast<float>(intensity), SWELL_SECONDS).SetYoyoLoops(2);
    Tweens::Tint(amount, Platform::Colors::RED, REDDEN_SECONDS).SetYoyoLoops(2);
}

/// Absent at the last level.
std::optional<int32_t> NextLevelPrice() {
    return Battle::BattlePrices::LevelUp(BattleManager::SelfPlayer().Level());
}

} // namespace

void BattleBasicInfoUI::RefreshData() {
    RefreshGold();
    RefreshLevel();
}

void BattleBasicInfoUI::RefreshPopulation() {
    const Battle::BattlePlayer& player = BattleManager::SelfPlayer();
    Tweens::Scramble(Q<Text>("population"),
                     std::to_string(player.CurrentPopulation()) + "/" + std::to_string(player.MaxPopulations()),
                     ROLL_SECONDS);
}

// Takes no gold, it only compares. An equal price can be paid: with 10 gold, a price of 10 passes,
// while 11 flashes the gold and fails.
bool BattleBasicInfoUI::CheckGold(int32_t price) {
    if (!BattleManager::Scene()) {
        return false;
    }
    const bool canPay = BattleManager::SelfPlayer().Gold() >= price;
    if (!canPay) {
        GoldTips(SHORTAGE_INTENSITY);
    }
    return canPay;
}

void BattleBasicInfoUI::GoldTips(int32_t intensity) {
    Flash(Q<Text>("gold"), intensity);
}

void BattleBasicInfoUI::PopulationTips(int32_t intensity) {
    Flash(Q<Text>("population"), intensity);
}

void BattleBasicInfoUI::MercenarycoinTips(int32_t intensity) {
    Flash(Q<Text>("mercenarycoin"), intensity);
}

// Draws nothing by itself; the labels are filled by RefreshData or by the first events.
void BattleBasicInfoUI::OnBegin() {
    Battle::BattlePlayer& player = BattleManager::SelfPlayer();
    player.Listen(this, &BattleBasicInfoUI::OnGoldChange);
    player.Listen(this, &BattleBasicInfoUI::OnLevelChange);
    player.Listen(this, &BattleBasicInfoUI::OnPopulationChange);
    Q<FUIButton>("levelUp").AddClickHandleVoid({this, &BattleBasicInfoUI::OnClickLevelUp});
}

void BattleBasicInfoUI::RefreshGold() {
    // Left running, it would end on the old amount.
    if (mGoldRoll) {
        mGoldRoll->Kill();
    }
    Text& gold = Q<Text>("gold");
    const std::string amount = Quarn::StringQuarnUtility::FormatBigNumber(BattleManager::SelfPlayer().Gold());
    // The amount rolls only during a rest. At other times it is written at once, after the old
    // roll has been killed above.
    if (BattleManager::Scene()->Script->IsResting()) {
        mGoldRoll = &Tweens::Scramble(gold, amount, ROLL_SECONDS);
    } else {
        gold.SetString(amount);
    }
}

void BattleBasicInfoUI::RefreshLevel() {
    // Levels count from 0 in the battle, so level 0 is shown as 1.
    Q<Text>("level").SetString(std::to_string(BattleManager::SelfPlayer().Level() + 1));
    const std::optional<int32_t> price = NextLevelPrice();
    Q<FUIButton>("levelUp").SetState(price ? FUIButton::EState::Normal : FUIButton::EState::Disabled);
    Text& label = Q<Text>("levelPrice");
    if (price) {
        Tweens::Scramble(label, std::to_string(*price), ROLL_SECONDS);
    } else {
        // A price that is still rolling would otherwise write over the full-level text.
        Tweens::Kill(label);
        label.SetString(Lang::Get("fullLevel"));
    }
    // Keeps the current/maximum pair up to date on a level change, without waiting for a
    // population event.
    RefreshPopulation();
}

void BattleBasicInfoUI::OnClickLevelUp() {
    if (!BattleManager::Scene()) {
        return;
    }
    // The price is tested first: at the last level there is none, so CheckGold is not called and
    // the gold does not flash.
    if (const std::optional<int32_t> price = NextLevelPrice(); price && CheckGold(*price)) {
        BattleManager::PushCommand(Battle::PlayerLevelUpCommand(BattleManager::SelfPlayerIndex()));
    }
}

void BattleBasicInfoUI::OnLevelChange(const Battle::PlayerLevelChangeEvent&) {
    PlayPanelSound(*Root, "level up sound");
    RefreshLevel();
}

} // namespace Game
