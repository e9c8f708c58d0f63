/*
 * Fills one plate for each duel player at the start and keeps its life bar current. The names and
 * team colours are written once, and a rest event later compares each shown number with the
 * script's. The scene's players, the script's players and SIDES share one index, so their orders
 * must agree.
 */
#include "screens/battle/BattlePVPUI.h"

#include <array>

#include "base/text/Utf8.h"
#include "battle/events/BattleEvents.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/PVPSceneScript.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "platform/tween/Tweens.h"
#include "screens/Screens.h"

namespace Game {
namespace {

using Battle::PVPSceneScript;

/// In the order of the scene's players.
constexpr std::array<std::string_view, 2> SIDES{"p1", "p2"};
constexpr float CHANGE_SECONDS = 1;

/// The debug launcher can start a duel with one player.
size_t ShownPlayerCount() {
    // One player gives 1, so "p2" is never touched; three would still give 2, which keeps SIDES in
    // bounds.
    return std::min(SIDES.size(), BattleManager::Scene()->Players.size());
}

} // namespace

void BattlePVPUI::OnBegin() {
    Battle::BattleScene& scene = *BattleManager::Scene();
    // The reference cast throws on any other script; BattleUI adds this panel only after testing
    // for this one.
    PVPScene = &dynamic_cast<const PVPSceneScript&>(*scene.Script);
    EventAutoRemoveListener().Listen(scene, this, &BattlePVPUI::OnRestEvent);
    for (size_t i = 0; i < ShownPlayerCount(); ++i) {
        const Battle::BattlePlayerData& player = scene.Players[i]->Data;
        const UIAssetConfig& side = QUI(SIDES[i]);
        // The rival's account may hold anything, and the plate has room for one line.
        side.Q<Text>("name")->SetString(Quarn::Utf8::ReplaceControls(player.Name));
        side.Q<Image>("hp progress")->SetColor((*Asset)[BattleManager::IsFriend(player.Team) ? "friend" : "foe"]);
    }
}

void BattlePVPUI::OnRestEvent(const Battle::BattleRestEvent&) {
    for (size_t i = 0; i < ShownPlayerCount(); ++i) {
        RefreshPlayer(PVPScene->Players[i].Hp, QUI(SIDES[i]));
    }
}

void BattlePVPUI::RefreshPlayer(int32_t hp, const UIAssetConfig& layout) {
    Text& value = *layout.Q<Text>("hp value");
    const std::string text = std::to_string(hp);
    // An unchanged number starts no tween, so a rest without losses leaves the plate still.
    if (value.String() != text) {
        Tweens::Scramble(value, text, CHANGE_SECONDS);
        Tweens::Fill(*layout.Q<Image>("hp progress"), static_cast<float>(hp) / PVPSceneScript::MAX_HP, CHANGE_SECONDS);
    }
}

} // namespace Game
