/*
 * Closes a battle on screen: it shows victory or defeat, reports the result and lists the rewards.
 * The game-over event starts the BattleGameOver task, which swaps the window's panels for this one
 * before it waits for the reply. A click, once the tips animation has stopped, clears the battle
 * and opens the home screen, and this can happen while the request is still under way.
 */
#include "screens/battle/BattleOverUI.h"

#include "battle/events/BattleEvents.h"
#include "battle/players/BattlePlayer.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/NetBattleManager.h"
#include "client/net/GameNet.h"
#include "platform/tween/TweenAnimation.h"
#include "protocol/messages/BattleProto.h"
#include "protocol/tables/BattleLevelCfg.h"
#include "protocol/tables/ViewCfg.h"
#include "screens/Screens.h"
#include "screens/boxes/ItemBoxUI.h"
#include "serialization/configuration/Config.h"

namespace Game {
namespace {

using Quarn::Config;

constexpr std::string_view EXP_ADVICE = "<#ffff00>每次战斗出战英雄属性随等级而提高\n背包角色经验球也可以额外提升经验\n";

BattleProto::CSOver MakeReport(bool isVictory) {
    BattleProto::CSOver report{.Sid = BattleManager::Scene()->Sid(), .Result = isVictory ? 1 : 0, .Heros = {}};
    for (const Battle::BattlePlayerFightActorData& hero : BattleManager::SelfPlayer().FightingActors) {
        report.Heros.push_back(hero.Sid);
    }
    return report;
}

std::string ExpLine(const std::string& name, int32_t amount) {
    return name + Lang::GetConcat("gain", "exp") + ": <#00ff00>" + std::to_string(amount) + "</color>\n";
}

std::string ExpText(const BattleProto::CSOver& report, bool isVictory) {
    // Only a victory pays.
    const BattleLevelCfg level = isVictory ? Config<BattleLevelCfg>::Get(report.Sid) : BattleLevelCfg();
    // Written after a defeat too, with the amounts of a default record.
    std::string text = ExpLine(Lang::Get("player"), level.RewardPlayerExp);
    for (const uint32_t hero : report.Heros) {
        text += ExpLine(Config<ActorViewCfg>::Get(hero).Name, level.RewardActorExp);
    }
    return text.append(EXP_ADVICE);
}

} // namespace

Task<> BattleOverUI::BattleGameOver(uint8_t victoryTeam) {
    for (UIScript* panel : Root->Children) {
        panel->Disable(true);
    }
    // Comes after the loop, which disables every child of the root and would hide this panel too
    // if it is one of them.
    Enable(true);
    const bool isVictory = victoryTeam == BattleManager::SelfPlayer().Data.Team;
    Q<Node>("victory").SetActive(isVictory);
    Q<Node>("defeat").SetActive(!isVictory);

    // Held weakly across the wait: if the battle is gone by then, the connection found afterwards
    // may belong to another one and must not be closed.
    const Weak<Battle::BattleScene> scene = BattleManager::Scene();
    // Built before the wait, while the scene and the player are still there to be read. The
    // experience text later uses this copy.
    const BattleProto::CSOver report = MakeReport(isVictory);
    const auto reply = co_await GameNet::Req(report).Send<BattleProto::SCOver>(true);
    if (scene && BattleManager::Net() != nullptr) {
        BattleManager::Net()->Close();
    }
    // After a failed request the victory or defeat sign stays, without spoils, and a click still
    // leads home.
    if (reply.IsSuccess()) {
        Q<Node>("spoils").SetActive(true);
        ShowRewards(reply.Data.Rewards);
        Q<Text>("exp").SetString(ExpText(report, isVictory));
    }
}

void BattleOverUI::OnBegin() {
    BattleManager::Scene()->Listen(this, &BattleOverUI::OnGameOver);
    Q<FUIClickable>("click").AddClickHandleVoid({this, &BattleOverUI::OnClick});
}

void BattleOverUI::OnGameOver(const Battle::BattleGameOverEvent& event) {
    Tasks().Start(BattleGameOver(event.VictoryTeam));
}

void BattleOverUI::OnClick() {
    if (!Q<TweenAnimation>("tips").IsPlaying()) {
        BattleManager::Clear();
        AllModuleDefines::Home().OpenUI();
    }
}

void BattleOverUI::ShowRewards(const std::vector<uint32_t>& sids) {
    Node& container = Q<Node>("item container");
    // With no rewards the whole container is hidden.
    container.SetActive(!sids.empty());
    for (const uint32_t sid : sids) {
        AddChild<ItemBoxUI>(QUI("item").Instantiate(container)).SetData(sid, 0);
    }
}

} // namespace Game
