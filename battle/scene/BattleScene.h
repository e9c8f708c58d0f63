#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/collections/SlimDictionary.h"
#include "base/events/FEvent.h"
#include "base/map/HexMap.h"
#include "base/math/FRandom.h"
#include "battle/core/BattleTimer.h"
#include "battle/core/BattleUid.h"
#include "battle/core/BattleUtility.h"
#include "battle/objects/BattleTeammate.h"
#include "battle/scene/BattlePool.h"

namespace Battle {

/// One battle. The same tables, players, seed and commands give the same battle, step for step and bit for bit.
/// Listeners on the scene hear the events of all its objects and players.
///
/// The scene owns its objects and their effects. One that ends stays readable until the end of the step and is freed
/// then; whatever lasts longer holds a uid or a `Weak` handle.
class BattleScene : public Quarn::FEvent {
public:
    /// The seed comes first because building the players already draws from it.
    BattleScene(uint32_t sid, std::span<const BattlePlayerData> playerDatas, int32_t seed);
    ~BattleScene() override;

    uint32_t Sid() const { return mSid; }
    /// The steps taken.
    uint32_t Frame() const { return mFrame; }
    /// Simulated seconds.
    BattleNumber Time() const { return mTime; }
    /// The last id handed out.
    uint32_t GenUid() const { return mGenUid; }
    void SetSid(uint32_t sid) { mSid = sid; }
    void SetFrame(uint32_t frame) { mFrame = frame; }
    void SetTime(BattleNumber time) { mTime = time; }
    void SetGenUid(uint32_t uid) { mGenUid = uid; }

    bool IsStarted() const { return Commander != nullptr; }

    /// Starts the round script, then the players.
    void Startup();
    /// One step: the global timer, the objects from the last to the first, then the commands.
    void Update();

    /// A new object that is not in the scene yet: set its team, place and data, then call `AddObject`. One that is not
    /// added gives up its tile and is freed at the end of the step.
    template <class T>
    T& CreateObject(BattleUid parentUid = {}) {
        return static_cast<T&>(Adopt(BattlePool<T>::Create(*this), parentUid));
    }

    /// False when a listener refused; the object has ended then.
    bool AddObject(BattleObject& object);
    /// False when no object has the uid.
    bool RemoveObject(uint32_t uid);

    /// Null, or an error, when the scene has no object of that uid and class.
    template <class T = BattleObject>
    T* GetBattleObject(uint32_t uid, bool isThrowOnError = false) const {
        if constexpr (std::is_same_v<T, BattleObject>) {
            return FindObject(uid, std::nullopt, isThrowOnError);
        } else {
            return static_cast<T*>(FindObject(uid, T::TYPE, isThrowOnError));
        }
    }

    /// These lists are in the order of adding. Adding or removing an object invalidates them.
    std::span<BattleObject* const> BattleObjects() const { return mBattleObjects; }
    std::span<BattleObject* const> BattleTeamObjects(uint8_t team) const;
    std::span<BattleObject* const> BattleTypeObjects(EBattleObjectType type) const;

    /// The player in whose line-up the object is.
    std::optional<int32_t> GetPlayerIndexFromObjectUid(uint32_t uid) const;

    /// Writes everything on which later steps depend.
    void Describe(BattleStateWriter& writer) const;
    uint64_t GetStateHash() const;
    std::string GetStateText() const;

    BattleTimer GlobalTimer{*this};
    BattleTeammate Teammate;
    /// A tile's byte is 0 while it is free.
    Quarn::HexMap Map;
    /// The battle's only source of chance.
    Quarn::FRandom Random;
    std::unique_ptr<BattleCommander> Commander;
    std::vector<std::unique_ptr<BattlePlayer>> Players;
    std::unique_ptr<SceneScript> Script;
    /// Further scenes that belong with this one. No rule fills it.
    std::vector<Quarn::Weak<BattleScene>> Scenes;

private:
    friend class BattleEffectSystem;

    BattleObject& Adopt(PooledObject object, BattleUid parentUid);
    BattleObject* FindObject(uint32_t uid, std::optional<EBattleObjectType> type, bool isThrowOnError) const;
    void Index(BattleObject& object);
    void Unindex(BattleObject& object);
    void UpdateObjects();
    void FreeEnded();

    uint32_t mSid;
    uint32_t mFrame = 0;
    BattleNumber mTime;
    uint32_t mGenUid = 0;

    std::vector<BattleObject*> mBattleObjects;
    Quarn::SlimDictionary<uint32_t, BattleObject*> mBattleUidObjects;
    BattleObjectIndex<uint8_t> mBattleTeamObjects;
    BattleObjectIndex<EBattleObjectType> mBattleTypeObjects;

    /// Everything that is not freed yet, whether it is live or has ended.
    std::vector<PooledObject> mOwnedObjects;
    std::vector<std::shared_ptr<BattleEffectScript>> mOwnedEffects;
    bool mHasEndedEffects = false;
    /// The effect additions that are under way, one inside the other.
    int32_t mEffectNesting = 0;
};

} // namespace Battle
