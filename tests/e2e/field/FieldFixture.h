#pragma once

#include "battle/actors/BattleActor.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "client/battle/views/BattleActorView.h"
#include "platform/ui/elements/Text.h"
#include "tests/e2e/BattleScreenFixture.h"
#include "tests/support/Player.h"

namespace Testing {

using Battle::BattleActor;
using Game::BattleManager;
using Quarn::HexMapPos;

/// For tests of the battlefield itself, under the battle window.
class FieldFixture : public BattleScreenFixture {
protected:
    /// Through the debug launcher, up to the frame in which the battle is built; its window and map are still to load.
    void BeginLoading(Game::DebugBattleSettings settings) {
        settings.IsDisableBattleGuide = true;
        Options.DebugBattle = std::move(settings);
        Launch();
        WaitUntil([] { return static_cast<bool>(BattleManager::Scene()); }, "the battle");
    }

    void WaitForStartup() { WaitUntil(&BattleManager::HasStartedUp, "the battle's start-up"); }

    /// In its first rest, with the field free of trays.
    void StartBattle(uint32_t sid = EASY_LEVEL, std::vector<Battle::BattlePlayerData> players = {{}}) {
        StartDebugBattle(sid, std::move(players));
        ClickAt(PointOf({4, 0}));
    }

    /// Without settling afterwards: the screen stays blocked until the server lets the battle go on.
    void ClickReconnect() {
        WaitForText("Reconnect");
        Settle();
        for (const Platform::Text* text : WaitFor("MsgBoxUI").FindComponentsInTree<Platform::Text>()) {
            if (text->String() == "Reconnect") {
                return Player::Click(text->GetNode());
            }
        }
    }

    static Battle::BattleScene& Scene() { return *BattleManager::Scene(); }

    static BattleActor& AddHeroOf(int32_t player, uint32_t sid, HexMapPos tile) {
        Battle::BattlePlayerFightActorData record{.Sid = sid, .Star = 1, .Pos = tile};
        Scene().Players[player]->AddFightingActor(record);
        return *Scene().GetBattleObject<BattleActor>(record.Uid, true);
    }

    static Game::BattleActorView& ViewOf(const BattleActor& actor) {
        return dynamic_cast<Game::BattleActorView&>(*BattleManager::ObjectViews()[actor.Uid.SelfUid]);
    }
};

} // namespace Testing
