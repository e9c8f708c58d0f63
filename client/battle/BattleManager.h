#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>

#include "base/Task.h"
#include "base/collections/SlimDictionary.h"
#include "battle/commands/BattleCommands.h"
#include "battle/core/BattleFwd.h"

namespace Platform {
class Node;
}

namespace Quarn {
class HexMapRenderer;
}

namespace Game {

class BattleObjectRaycaster;
class BattleObjectView;
class NetBattleManager;

/// Runs the one battle that is on screen: it owns the simulation, steps it at a fixed pace, keeps a view for each of
/// its objects, and is the only way in for the player's commands. Main thread only.
///
/// The battle window outlives `Clear` by a few frames, so whatever runs every frame or from a box tests `Scene()`
/// first.
class BattleManager {
public:
    using ViewTable = Quarn::SlimDictionary<uint32_t, Quarn::Weak<BattleObjectView>>;

    static constexpr int32_t NO_PLAYER = -1;

    /// Creates the four roots. Once, at start-up.
    static void Initialize();
    /// Back to the state at the program's start.
    static void Reset();

    /// Starts a local battle in place of any other. It steps at once, while its window and map are still loading. One
    /// that lacks a file ends before its window opens, and tells the player which.
    static void Start(uint32_t sid, std::span<const Battle::BattlePlayerData> players, int32_t selfPlayerIndex,
                      int32_t seed);
    /// Starts a battle on the server that `GameNet::Battle` is set to. The room is joined once the scene has started
    /// up.
    static void NetStart(uint32_t sid, std::span<const Battle::BattlePlayerData> players, int32_t selfPlayerIndex,
                         int32_t seed, int64_t roomId);
    /// Ends the battle, if there is one. Safe at any moment.
    static void Clear();

    /// Once a frame.
    static void Update();

    /// Dropped when there is no battle, or its link is down.
    static void PushCommand(std::unique_ptr<Battle::IBattleCommandable> command);

    template <std::derived_from<Battle::IBattleCommandable> Command>
    static void PushCommand(Command command) {
        PushCommand(std::make_unique<Command>(std::move(command)));
    }

    /// Absent without a battle. A copy that is kept tells later whether that same battle is still on.
    static Quarn::Weak<Battle::BattleScene> Scene();
    /// Null unless the battle runs on a server.
    static NetBattleManager* Net();
    /// Whether the map stands and `BattleScene::Startup` has run.
    static bool HasStartedUp();
    /// Ends when `HasStartedUp` is true; cancelled when there is no battle, or it is cleared first.
    static Quarn::Task<> WaitForStartup();

    /// `NO_PLAYER` without a battle.
    static int32_t SelfPlayerIndex();
    /// An `InvalidOperationError` without a battle.
    static Battle::BattlePlayer& SelfPlayer();
    /// Whether the team is the local player's, or allied with it.
    static bool IsFriend(uint8_t team);

    /// The battle steps, and takes input, only while this is 0.
    static uint8_t PauseUpdateCount();
    static void SetPauseUpdateCount(uint8_t count);
    /// Add and take one pause request. The count never wraps.
    static void Pause();
    static void Resume();

    /// By `BattleUid::SelfUid`. A view ends at the moment its object leaves the scene.
    static const ViewTable& ObjectViews();
    /// Null when the scene has no such object.
    static BattleObjectView* FindView(uint32_t uid);

    static BattleObjectRaycaster& Raycaster();
    static Quarn::HexMapRenderer& HexMapRenderer();

    /// The map; null until it is loaded.
    static Platform::Node* SceneView();
    static Platform::Node& ObjectRoot();
    static Platform::Node& ActorRoot();
    static Platform::Node& BulletRoot();
    static Platform::Node& EffectRoot();
};

} // namespace Game
