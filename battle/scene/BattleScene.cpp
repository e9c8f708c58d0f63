/*
 * Owns the objects, players and script of one battle and advances them frame by frame. `Adopt`
 * takes ownership of a new object and numbers it, but lookups find it only after `AddObject` has
 * indexed it. `RemoveObject` takes it out of the lists at once, while its memory lasts until
 * `FreeEnded` at the end of a frame, so code still running in that frame can hold on to it.
 * `Index` and `Unindex` must change the lists together, since updates, lookups and the state hash
 * all read them.
 */
#include "battle/scene/BattleScene.h"

#include "base/logging/FDebug.h"
#include "battle/commands/BattleCommander.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/events/BattleEvents.h"
#include "battle/objects/BattleObject.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rounds/SceneScript.h"
#include "battle/scene/BattleSceneData.h"
#include "serialization/configuration/Config.h"

namespace Battle {
namespace {

constexpr int INITIAL_OBJECT_CAPACITY = 64;

template <class Key>
std::span<BattleObject* const> ListOf(const BattleObjectIndex<Key>& index, Key key) {
    const auto entry = index.find(key);
    // A key without an entry gives an empty view. The view looks into the live list, so do not
    // hold it while objects are added or removed.
    return entry != index.end() ? entry->second : std::span<BattleObject* const>();
}

} // namespace

BattleScene::BattleScene(uint32_t sid, std::span<const BattlePlayerData> playerDatas, int32_t seed)
    : Random(seed),
      Commander(std::make_unique<BattleCommander>(*this)),
      mSid(sid),
      mBattleUidObjects(INITIAL_OBJECT_CAPACITY) {
    mBattleObjects.reserve(INITIAL_OBJECT_CAPACITY);

    const BattleSceneData& data = Config<BattleSceneData>::GetRef(sid);
    const BattleSceneMapData& map = Config<BattleSceneMapData>::GetRef(data.MapSid);
    Map.SetData(map.Width, map.MapTiles);

    // The map is already set here, but `Script` is still null while the players are constructed.
    for (const BattlePlayerData& playerData : playerDatas) {
        Players.push_back(std::make_unique<BattlePlayer>(*this, playerData));
    }

    Script = data.Script.New<SceneScript>();
    FDebug::NotNull(Script, "scene {0} has no scene script", sid);
    Script->Scene = this;
}

BattleScene::~BattleScene() = default;

void BattleScene::Startup() {
    // The script runs its first rest before any player is started.
    Script->Start();
    for (const auto& player : Players) {
        player->Start();
    }
}

void BattleScene::Update() {
    ++mFrame;
    mTime += BattleDef::FRAME_RATE_DELTA;
    // The timer comes before the objects, so what a callback adds, such as a wave, is updated in
    // the same frame.
    GlobalTimer.Update();
    UpdateObjects();
    Commander->Update();
    // Last, because the steps before it may still refer to objects and effects that ended in this
    // frame.
    FreeEnded();
}

void BattleScene::UpdateObjects() {
    // Walk by index: an update may add or remove objects, itself included.
    for (size_t i = mBattleObjects.size(); i-- > 0;) {
        if (i >= mBattleObjects.size()) {
            continue;
        }
        BattleObject& object = *mBattleObjects[i];
        // A paused object gets the reduced update until its time is used up; a remainder shorter
        // than a frame still costs a whole one.
        if (object.PauseTime > 0) {
            object.PausedUpdate();
            object.PauseTime -= BattleDef::FRAME_RATE_DELTA;
        } else {
            object.Update();
        }
    }
}

void BattleScene::FreeEnded() {
    // Effects first, since they point at their owners.
    if (std::exchange(mHasEndedEffects, false)) {
        std::erase_if(mOwnedEffects, [](const auto& script) { return script->HasEnded(); });
    }
    // Everything in the scene is also owned, so equal sizes mean that there is nothing to free.
    // Twelve owned and eleven listed objects mean that one was removed or never got in.
    if (mOwnedObjects.size() != mBattleObjects.size()) {
        std::erase_if(mOwnedObjects, [](const PooledObject& object) {
            if (object->IsInScene()) {
                return false;
            }
            object->ReleaseMapPos();
            return true;
        });
    }
}

BattleObject& BattleScene::Adopt(PooledObject pooled, BattleUid parentUid) {
    BattleObject& object = *mOwnedObjects.emplace_back(std::move(pooled));
    object.Uid = BattleUid(++mGenUid);
    // If object 9, whose root is 7, makes object 12, then 12 gets parent 9 and root 7.
    if (!parentUid.IsEmpty()) {
        object.Uid.ParentUid = parentUid.SelfUid;
        object.Uid.RootUid = parentUid.RootUid;
    }
    // Other kinds of object take over the actor of their parent, which leads from them back to the
    // actor behind them; without a parent it is 0.
    if (object.Type() != EBattleObjectType::Actor) {
        object.Uid.ActorUid = parentUid.IsEmpty() ? 0 : parentUid.ActorUid;
    }
    return object;
}

bool BattleScene::AddObject(BattleObject& object) {
    FDebug::Assert(!object.HasEnded() && !mBattleUidObjects.ContainsKey(object.Uid.SelfUid),
                   "{0} cannot be added a second time", object);
    AddObjectEvent event{.Target = &object};
    // A capture listener may refuse the object. It then gives up its tile, and `FreeEnded`
    // destroys it later.
    if (!DispatchCaptureEvent(event)) {
        object.ReleaseMapPos();
        object.EndLifetime();
        return false;
    }
    // Indexed before `OnBegin`, so that birth effects can already find the object by uid, team or
    // type.
    Index(object);
    object.OnBegin();
    // Listeners have heard of its removal if a birth effect ended it, and must not be told that it is there.
    if (object.IsInScene()) {
        DispatchFinishEvent(event);
    }
    // True means that the object was admitted, not that it is still there.
    return true;
}

bool BattleScene::RemoveObject(uint32_t uid) {
    BattleObject* object = GetBattleObject(uid);
    if (object == nullptr) {
        return false;
    }
    // Taken out before anyone is told, so a listener that removes the same uid again gets false
    // instead of starting over.
    Unindex(*object);
    std::exception_ptr listenerError;
    try {
        DispatchFinishEvent(RemoveObjectEvent{.Target = object});
    } catch (...) {
        // The error is held back so that the object is still ended properly, and is thrown again
        // afterwards.
        listenerError = std::current_exception();
    }
    object->OnEnd();
    object->EndLifetime();
    if (listenerError) {
        std::rethrow_exception(listenerError);
    }
    return true;
}

void BattleScene::Index(BattleObject& object) {
    object.mIsInScene = true;
    // `Team` can be written while the object is in the scene. `Unindex` needs the team under which
    // the object was filed, or it would search the wrong list.
    object.mIndexedTeam = object.Team;
    mBattleObjects.push_back(&object);
    mBattleUidObjects.Add(object.Uid.SelfUid, &object);
    BattleUtility::AddBattleObjectToDict(mBattleTeamObjects, object.mIndexedTeam, object);
    BattleUtility::AddBattleObjectToDict(mBattleTypeObjects, object.Type(), object);
}

void BattleScene::Unindex(BattleObject& object) {
    object.mIsInScene = false;
    // Keeps the order of the remaining objects, which both the updates and the state hash follow.
    std::erase(mBattleObjects, &object);
    mBattleUidObjects.Remove(object.Uid.SelfUid);
    BattleUtility::RemoveBattleObjectFromDict(mBattleTeamObjects, object.mIndexedTeam, object);
    BattleUtility::RemoveBattleObjectFromDict(mBattleTypeObjects, object.Type(), object);
}

BattleObject* BattleScene::FindObject(uint32_t uid, std::optional<EBattleObjectType> type, bool isThrowOnError) const {
    BattleObject* const* found = mBattleUidObjects.Find(uid);
    // An object of another type than the one asked for counts as not found.
    if (found != nullptr && (!type || (*found)->Type() == *type)) {
        return *found;
    }
    if (isThrowOnError) {
        throw Quarn::KeyNotFoundError(fmt::format("not found BattleObject uid:{}", uid));
    }
    return nullptr;
}

std::span<BattleObject* const> BattleScene::BattleTeamObjects(uint8_t team) const {
    return ListOf(mBattleTeamObjects, team);
}

std::span<BattleObject* const> BattleScene::BattleTypeObjects(EBattleObjectType type) const {
    return ListOf(mBattleTypeObjects, type);
}

std::optional<int32_t> BattleScene::GetPlayerIndexFromObjectUid(uint32_t uid) const {
    for (size_t i = 0; i < Players.size(); ++i) {
        // Searches the line-ups only; a uid in none of them gives no index.
        if (Players[i]->FightingActorUids.Contains(uid)) {
            return static_cast<int32_t>(i);
        }
    }
    return std::nullopt;
}

void BattleScene::Describe(BattleStateWriter& writer) const {
    writer.Section("Scene", mSid);
    writer.Write("Frame", mFrame);
    writer.Write("Time", mTime);
    writer.Write("GenUid", mGenUid);
    // Two runs that have drawn differently from the generator differ here, even while their
    // objects still agree.
    writer.Write("Random", Random.GetHashCode());
    GlobalTimer.Describe(writer);
    Script->Describe(writer);
    for (const auto& player : Players) {
        player->Describe(writer);
    }
    // Objects are written in list order, so the same objects in another order give another hash.
    for (const BattleObject* object : mBattleObjects) {
        object->Describe(writer);
        object->Effect.Describe(writer);
    }
}

uint64_t BattleScene::GetStateHash() const {
    BattleStateWriter writer;
    Describe(writer);
    return writer.Hash();
}

std::string BattleScene::GetStateText() const {
    std::string text;
    // Uses the same `Describe` as the hash, so comparing two texts shows where two differing
    // states part.
    BattleStateWriter writer(&text);
    Describe(writer);
    return text;
}

} // namespace Battle
