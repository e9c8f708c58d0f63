#include "client/battle/BattleSession.h"

#include <fmt/core.h>

#include "battle/actors/BattleActor.h"
#include "battle/rounds/SceneScript.h"
#include "client/battle/BattleAssets.h"
#include "client/battle/Soundtrack.h"
#include "client/battle/input/BattleCamera.h"
#include "client/battle/input/BattleObjectRaycaster.h"
#include "client/battle/views/BattleActorView.h"
#include "client/battle/views/BattleBulletView.h"
#include "client/login/LoginService.h"
#include "client/modules/AllModuleDefines.h"
#include "engine/HexMapRenderer.h"
#include "engine/assets/AssetLoader.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/Analytics.h"

namespace Game {
namespace {

using Quarn::AssetLoaded;

/// Above the panels, which expect an object to have its view when they hear of it.
constexpr int32_t LISTEN_LEVEL = 10;

BattleObjectView& CreateView(const Battle::BattleObject& object) {
    switch (object.Type()) {
        case Battle::EBattleObjectType::Actor:
            return BattleManager::ActorRoot().AddChild(object.ToString()).AddComponent<BattleActorView>();
        case Battle::EBattleObjectType::Bullet:
            return BattleManager::BulletRoot().AddChild(object.ToString()).AddComponent<BattleBulletView>();
        default: return BattleManager::ObjectRoot().AddChild(object.ToString()).AddComponent<BattleObjectView>();
    }
}

bool IsLivingActor(const Battle::BattleObject& object) {
    const auto* const actor = object.As<Battle::BattleActor>();
    return actor != nullptr && actor->Property[Battle::BattleProperty::EName::Hp] > 0;
}

} // namespace

BattleSession::BattleSession(uint32_t sid, std::span<const Battle::BattlePlayerData> players, int32_t selfPlayerIndex,
                             int32_t seed)
    : Scene(sid, players, seed), SelfPlayerIndex(selfPlayerIndex) {
    if (selfPlayerIndex < 0 || selfPlayerIndex >= std::ssize(Scene.Players)) {
        throw Quarn::IndexError(fmt::format("the battle has no player {}", selfPlayerIndex));
    }
    Scene.Listen(this, &BattleSession::OnAddObject, LISTEN_LEVEL);
    Scene.Listen(this, &BattleSession::OnRemoveObject, LISTEN_LEVEL);
    Scene.Listen(this, &BattleSession::OnGameOver, LISTEN_LEVEL);
    Scene.Listen(this, &BattleSession::OnRest, LISTEN_LEVEL);
}

void BattleSession::Load() {
    mTasks.Start(LoadAndStartUp());
}

Task<> BattleSession::LoadAndStartUp() {
    // The window opens after the map has loaded, and the cache could drop the map meanwhile.
    const Platform::Node keeper("battle load");
    BattleAssets assets;
    try {
        assets = co_await BattleAssets::Load(Scene.Sid(), keeper);
    } catch (const Quarn::IOError& error) {
        Abandon(error.what());
        co_return;
    }
    co_await AllModuleDefines::BattleUI().Open();
    BattleManager::HexMapRenderer().TileMaterial = assets.TileMaterial->As<Platform::Material>();
    StartUp(*assets.Map);
}

// The window that started the battle is still there, since the battle's own has not opened.
void BattleSession::Abandon(const std::string& failure) {
    const std::shared_ptr<BattleSession> self = shared_from_this();
    BattleManager::Clear();
    // The first battle begins as the login window closes, and leaves none to go back to.
    if (!MainUIScript::WindowFocused) {
        AllModuleDefines::Home().OpenUI();
    }
    BattleAssets::TellOfFailure(failure);
}

void BattleSession::StartUp(AssetLoaded& map) {
    const std::shared_ptr<BattleSession> self = shared_from_this();
    SceneView = &map.Instantiate(Platform::Scene::Root());
    BattleManager::HexMapRenderer().SetMap(&Scene.Map).Refresh();
    Scene.Startup();
    StartedUp.SetResult();
    // Not sooner: a scene that stepped before its start-up would differ from the other player's.
    if (Net && !HasEnded()) {
        Net->Connect();
    }
}

bool BattleSession::Step() {
    if (HasEnded() || Scene.Script->IsOver()) {
        return false;
    }
    if (Net) {
        return Net->Update();
    }
    Scene.Update();
    return true;
}

void BattleSession::End() {
    EndLifetime();
    mTasks.Cancel();
    StartedUp.SetCanceled();
    Scene.ClearListens();
    if (Net) {
        Net->Close();
    }
    if (SceneView) {
        SceneView->DestroyNow();
    }
    for (const auto& [uid, view] : std::exchange(ObjectViews, {})) {
        view->GetNode().DestroyNow();
    }
}

void BattleSession::OnAddObject(const Battle::AddObjectEvent& event) {
    BattleObjectView& view = CreateView(*event.Target);
    ObjectViews.Add(event.Target->Uid.SelfUid, &view);
    view.Initialize(*event.Target);
}

void BattleSession::OnRemoveObject(const Battle::RemoveObjectEvent& event) {
    const uint32_t uid = event.Target->Uid.SelfUid;
    if (BattleObjectView* const view = BattleManager::FindView(uid)) {
        ObjectViews.Remove(uid);
        // At once, so that whoever follows the view never finds it without its object.
        view->GetNode().DestroyNow();
    }
}

void BattleSession::OnGameOver(const Battle::BattleGameOverEvent&) {
    for (const auto& [uid, view] : ObjectViews) {
        if (view->Anim() != nullptr && IsLivingActor(view->LogicObject())) {
            view->Play(AnimNames::IDLE);
        }
    }
    BattleManager::Pause();
    BattleManager::Raycaster().Clear();
    Soundtrack::Stop();
    if (LoginService::PlayerData() != nullptr) {
        Platform::Analytics::ReportLevelPass(std::to_string(LoginService::Id()), std::to_string(Scene.Sid()));
    }
}

void BattleSession::OnRest(const Battle::BattleRestEvent&) {
    for (const auto& [uid, view] : ObjectViews) {
        view->BattleRest();
    }
    // The shop opens with the rest, and over a camera panned during the fight it would hide most of the field.
    if (BattleCamera::Inst) {
        BattleCamera::Inst->BattleRest();
    }
}

} // namespace Game
