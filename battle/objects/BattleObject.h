#pragma once

#include <cstdint>
#include <string>

#include "base/map/HexMap.h"
#include "base/math/FVector2.h"
#include "battle/core/BattleTimer.h"
#include "battle/core/BattleUid.h"
#include "battle/effects/BattleEffectSystem.h"
#include "battle/events/BattleEvent.h"
#include "battle/objects/BattleObjectData.h"

namespace Battle {

using Quarn::FVector2;
using Quarn::HexMapPos;

/// Anything that lives in a scene: it has an identity, a team, a place, a timer and effects, and holds at most one
/// tile. Objects are made by `BattleScene::CreateObject`.
///
/// Almost any call that raises an event may remove the object. It stays readable until the step is over, but from then
/// on it takes no tile, gets no effect and raises nothing.
class BattleObject : public BattleEvent {
public:
    static constexpr EBattleObjectType TYPE = EBattleObjectType::Object;
    /// The byte of a tile that is neither blocked nor held, and the mask that asks the map for one.
    static constexpr uint8_t FREE_TILE = 0;
    /// The flag of a tile that an object holds.
    static constexpr uint8_t HELD_TILE = 0x02;

    explicit BattleObject(BattleScene& scene) : BattleObject(scene, TYPE) {}

    EBattleObjectType Type() const { return mType; }

    /// Null when this is another class of object.
    template <class T>
    T* As() {
        return mType == T::TYPE ? static_cast<T*>(this) : nullptr;
    }

    template <class T>
    const T* As() const {
        return mType == T::TYPE ? static_cast<const T*>(this) : nullptr;
    }

    /// From `AddObject` until `RemoveObject`.
    bool IsInScene() const { return mIsInScene; }

    FVector2 Position() const { return mPosition; }
    HexMapPos MapPosition() const { return mMapPosition; }
    /// In tiles.
    int32_t DistanceTo(const BattleObject& other) const {
        return Quarn::HexMap::Distance(mMapPosition, other.mMapPosition);
    }
    /// Whether the object holds the tile under it.
    bool IsMapPositionLock() const { return mMapPositionLock; }
    FVector2 Forward() const { return DirectionOf(Angle); }
    FVector2 Right() const { return DirectionOf(Angle - 90); }

    /// The unit vector of an angle in degrees. Angles turn from +X toward -Y.
    static FVector2 DirectionOf(BattleNumber angle);

    /// Moves the object and takes the tile. False when that is not free, unless `isToSide` finds a free one nearby, and
    /// when an object that holds its tile is there already.
    virtual bool SetPosition(FVector2 position, bool isToSide = false);
    bool SetPosition(HexMapPos tile, bool isToSide = false);
    void ReleaseMapPos();

    /// The signed angle in degrees between `forward` and the way to the point.
    BattleNumber GetAngle(FVector2 point, FVector2 forward = {1, 0}) const;
    /// The same from tile centre to tile centre.
    BattleNumber GetAngle(HexMapPos tile, FVector2 forward = {1, 0}) const;
    void Look(FVector2 point) { Angle = GetAngle(point); }

    std::string ToString() const;
    virtual void Describe(BattleStateWriter& writer) const;

    BattleUid Uid;
    BattleTimer Timer;
    BattleEffectSystem Effect;
    BattleObjectData ObjectData;
    /// While it is above 0 the object does not update, and the scene counts it down.
    BattleNumber PauseTime;
    /// The facing, in degrees.
    BattleNumber Angle;
    /// Set it before `AddObject`: the object is indexed under the team it has then.
    uint8_t Team = 0;

protected:
    BattleObject(BattleScene& scene, EBattleObjectType type);

    virtual void OnBegin();
    virtual void OnEnd();
    virtual void Update();
    virtual void PausedUpdate();

    /// Moves the object without looking at tiles.
    void StorePosition(FVector2 position);

private:
    friend class BattleScene;

    FVector2 mPosition;
    /// The tile under `mPosition`. Every selection asks for it, so it is worked out once per move.
    HexMapPos mMapPosition;
    bool mMapPositionLock = false;
    bool mIsInScene = false;
    uint8_t mIndexedTeam = 0;
    EBattleObjectType mType;
};

} // namespace Battle
