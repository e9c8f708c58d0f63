/*
 * Holds the state of the battle on screen in one file-wide struct and passes calls on to its
 * session. Start and NetStart build a new session first, end the old one through Clear, then store
 * the new one and load it. Update turns frame time into fixed steps and refreshes the views after
 * them. Initialize has to run before a battle starts, because new views are hung under the roots
 * it creates.
 */
#include "client/battle/BattleManager.h"

#include "battle/commands/BattleCommander.h"
#include "battle/players/BattlePlayer.h"
#include "client/battle/BattleSession.h"
#include "client/battle/Soundtrack.h"
#include "client/battle/StepClock.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "client/battle/views/BattleObjectView.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/EngineQuarnUtility.h"
#include "engine/HexMapRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace Game {
namespace {

struct State {
    std::shared_ptr<BattleSession> Session;
    BattleObjectRaycaster Raycaster;
    Quarn::HexMapRenderer Tiles{nullptr};
    Weak<Node> ObjectRoot;
    Weak<Node> ActorRoot;
    Weak<Node> BulletRoot;
    Weak<Node> EffectRoot;
    uint8_t PauseUpdateCount = 0;
    StepClock Clock;
} state;

// The session is stored before Load runs, because a failed load ends the battle through Clear,
// which does nothing while no session is stored.
void Begin(std::shared_ptr<BattleSession> session) {
    BattleManager::Clear();
    // The last battle's window listens to the last battle's scene.
    if (Module& window = AllModuleDefines::BattleUI(); window.IsOpen()) {
        window.CloseUI(Module::WITHOUT_ANIMATION);
    }
    state.Session = session;
    Soundtrack::PlayBattle();
    session->Load();
}

// Runs while the old battle is still on, so a player index that makes the session's constructor
// throw leaves that battle untouched.
std::shared_ptr<BattleSession> Build(uint32_t sid, std::span<const Battle::BattlePlayerData> players,
                                     int32_t selfPlayerIndex, int32_t seed) {
    const InputBlocker::Token blocker = InputBlocker::Open("BattleManager");
    return std::make_shared<BattleSession>(sid, players, selfPlayerIndex, seed);
}

/// A window that is still loading would begin without a battle.
void CancelWindowLoad() {
    // Only a window without its asset is closed here; one that has loaded stays open after Clear,
    // until Begin closes it for the next battle.
    if (Module& window = AllModuleDefines::BattleUI(); window.IsOpen() && !window.UI()->Asset) {
        window.CloseUI(Module::WITHOUT_ANIMATION);
    }
}

} // namespace

void BattleManager::Initialize() {
    for (Weak<Node>* root : {&state.ObjectRoot, &state.ActorRoot, &state.BulletRoot, &state.EffectRoot}) {
        *root = &Platform::Scene::Root().AddChild({});
    }
}

void BattleManager::Reset() {
    // This drops the four roots too, so Initialize has to run again before any root is used.
    state = {};
    Soundtrack::Reset();
}

void BattleManager::Start(uint32_t sid, std::span<const Battle::BattlePlayerData> players, int32_t selfPlayerIndex,
                          int32_t seed) {
    Begin(Build(sid, players, selfPlayerIndex, seed));
}

void BattleManager::NetStart(uint32_t sid, std::span<const Battle::BattlePlayerData> players, int32_t selfPlayerIndex,
                             int32_t seed, int64_t roomId) {
    const std::shared_ptr<BattleSession> session = Build(sid, players, selfPlayerIndex, seed);
    // The last link has to let go of the connection before the new one takes it.
    Clear();
    // The constructor puts its handlers on the shared connection, and the old link's Close would
    // remove them if it came later. Begin's own Clear finds no session and returns at once.
    session->Net = std::make_unique<NetBattleManager>(session->Scene, roomId);
    Begin(session);
}

void BattleManager::Clear() {
    if (!state.Session) {
        return;
    }
    state.Raycaster.Clear();
    if (BattleCamera::Inst) {
        BattleCamera::Inst->Clear();
    }
    state.PauseUpdateCount = 0;
    // The renderer was given a pointer to the scene's map, so it lets go before the session that
    // owns the map ends.
    state.Tiles.SetMap(nullptr);
    // The stored pointer is emptied first, so a Clear called from within End returns at once,
    // while the temporary keeps the session alive until End is done.
    std::exchange(state.Session, nullptr)->End();
    for (const Weak<Node>& root : {state.ObjectRoot, state.ActorRoot, state.BulletRoot, state.EffectRoot}) {
        Quarn::EngineQuarnUtility::ClearChilds(*root);
    }
    CancelWindowLoad();
    Soundtrack::PlayLobby();
}

void BattleManager::Update() {
    // A listener may clear the battle in the middle of a step; this copy keeps the session alive
    // until the loops below are through.
    const std::shared_ptr<BattleSession> session = state.Session;
    if (!session || !session->Scene.IsStarted() || state.PauseUpdateCount != 0) {
        return;
    }
    // Reached only while the battle runs, so time spent paused is not added and not caught up
    // later.
    state.Clock.Add(Platform::Time::Delta());
    bool hasStepped = false;
    while (state.Clock.TakeInterval()) {
        // Step is called for each interval, even after one has returned true: three intervals in
        // one frame mean three calls, but a single update of the views.
        hasStepped |= session->Step();
    }
    if (hasStepped) {
        for (const auto& [uid, view] : session->ObjectViews) {
            view->BattleUpdate();
        }
    }
    // Asks the stored state again, since a step may have ended the battle.
    if (HasStartedUp()) {
        state.Raycaster.Update();
    }
}

void BattleManager::PushCommand(std::unique_ptr<Battle::IBattleCommandable> command) {
    const std::shared_ptr<BattleSession> session = state.Session;
    if (!session) {
        return;
    }
    // A linked battle sends the command instead of queuing it locally; its commands are queued
    // from the server's frames. Sending may first step the scene, hence the session copy above.
    if (session->Net) {
        session->Net->PushCommand(*command);
    } else {
        session->Scene.Commander->Push(std::move(command));
    }
}

Weak<Battle::BattleScene> BattleManager::Scene() {
    return state.Session ? &state.Session->Scene : nullptr;
}

NetBattleManager* BattleManager::Net() {
    return state.Session ? state.Session->Net.get() : nullptr;
}

bool BattleManager::HasStartedUp() {
    return state.Session && state.Session->StartedUp.IsCompleted();
}

Task<> BattleManager::WaitForStartup() {
    if (!state.Session) {
        throw Quarn::CanceledError();
    }
    co_await state.Session->StartedUp.Wait();
}

int32_t BattleManager::SelfPlayerIndex() {
    return state.Session ? state.Session->SelfPlayerIndex : NO_PLAYER;
}

Battle::BattlePlayer& BattleManager::SelfPlayer() {
    if (!state.Session) {
        throw Quarn::InvalidOperationError("there is no battle");
    }
    // The session's constructor has checked the index against the players.
    return *state.Session->Scene.Players[SelfPlayerIndex()];
}

bool BattleManager::IsFriend(uint8_t team) {
    // Needs a battle, as both the scene and the local player come from it.
    return Scene()->Teammate.IsTeammate(SelfPlayer().Data.Team, team);
}

uint8_t BattleManager::PauseUpdateCount() {
    return state.PauseUpdateCount;
}

void BattleManager::SetPauseUpdateCount(uint8_t count) {
    // Replaces the whole count, including requests that others still hold.
    state.PauseUpdateCount = count;
}

// Requests add up: after two calls, one Resume leaves the count at 1 and the battle still stands.
void BattleManager::Pause() {
    if (state.PauseUpdateCount < UINT8_MAX) {
        ++state.PauseUpdateCount;
    }
}

void BattleManager::Resume() {
    if (state.PauseUpdateCount > 0) {
        --state.PauseUpdateCount;
    }
}

const BattleManager::ViewTable& BattleManager::ObjectViews() {
    // Lets callers loop or search without a battle, as the returned reference needs a table to
    // refer to.
    static const ViewTable none;
    return state.Session ? state.Session->ObjectViews : none;
}

BattleObjectView* BattleManager::FindView(uint32_t uid) {
    const Weak<BattleObjectView>* const view = ObjectViews().Find(uid);
    // Null both for an unknown uid and for an entry whose view has already gone.
    return view != nullptr ? view->Get() : nullptr;
}

BattleObjectRaycaster& BattleManager::Raycaster() {
    return state.Raycaster;
}

Quarn::HexMapRenderer& BattleManager::HexMapRenderer() {
    return state.Tiles;
}

Node* BattleManager::SceneView() {
    return state.Session ? state.Session->SceneView.Get() : nullptr;
}

Node& BattleManager::ObjectRoot() {
    return *state.ObjectRoot;
}

Node& BattleManager::ActorRoot() {
    return *state.ActorRoot;
}

Node& BattleManager::BulletRoot() {
    return *state.BulletRoot;
}

Node& BattleManager::EffectRoot() {
    return *state.EffectRoot;
}

} // namespace Game
