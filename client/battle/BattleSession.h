#pragma once

#include <memory>
#include <span>

#include "battle/events/BattleEvents.h"
#include "battle/scene/BattleScene.h"
#include "client/battle/BattleManager.h"
#include "client/battle/NetBattleManager.h"

namespace Quarn {
struct AssetLoaded;
}

namespace Game {

/// All that `BattleManager` keeps for the length of one battle. Whoever steps the scene shares the session meanwhile,
/// so a listener may end the battle in the middle of a step.
class BattleSession final : public Quarn::Tracked, public std::enable_shared_from_this<BattleSession> {
public:
    BattleSession(uint32_t sid, std::span<const Battle::BattlePlayerData> players, int32_t selfPlayerIndex,
                  int32_t seed);

    /// Loads the map, then opens the window, starts the scene up and joins the room; a missing file ends the battle.
    /// Returns at once.
    void Load();
    /// One interval; true when the scene stepped.
    bool Step();
    /// Silences the scene, and takes the map, the link and the pending loads away.
    void End();

    Battle::BattleScene Scene;
    const int32_t SelfPlayerIndex;
    std::unique_ptr<NetBattleManager> Net;
    Quarn::Weak<Platform::Node> SceneView;
    BattleManager::ViewTable ObjectViews;
    const Quarn::CompletionSource<> StartedUp;

private:
    Quarn::Task<> LoadAndStartUp();
    void StartUp(Quarn::AssetLoaded& map);
    /// Ends a battle that lacks a file, and says which.
    void Abandon(const std::string& failure);

    void OnAddObject(const Battle::AddObjectEvent& event);
    void OnRemoveObject(const Battle::RemoveObjectEvent& event);
    void OnGameOver(const Battle::BattleGameOverEvent& event);
    void OnRest(const Battle::BattleRestEvent& event);

    Quarn::TaskScope mTasks;
};

} // namespace Game
