/*
 * Keeps an object's place on the hex map and handles its start, updates and end. `SetPosition`
 * marks the tile in the scene's shared map and `mMapPositionLock` records that this object set the
 * mark, so every path that leaves a tile goes through `ReleaseMapPos`. Ending the object drops its
 * effects, timers, tile and listeners.
 */
#include "battle/objects/BattleObject.h"

#include <fmt/core.h>

#include "base/math/MathEx.h"
#include "base/math/PortableMath.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/scene/BattleScene.h"

namespace Battle {
namespace {

/// 0.0174 after the cut to four decimals, so a full turn falls a degree short.
constexpr BattleNumber RADIANS_PER_DEGREE{Quarn::MathEx::Deg2Rad};

} // namespace

BattleObject::BattleObject(BattleScene& scene, EBattleObjectType type)
    : BattleEvent(scene), Timer(scene), Effect(*this), mType(type) {}

// An angle of 90 becomes 1.566 radians, so the result is about (0.005, -1).
FVector2 BattleObject::DirectionOf(BattleNumber angle) {
    const float radians = (angle * RADIANS_PER_DEGREE).ToFloat();
    return {Quarn::PortableMath::Cos(radians), -Quarn::PortableMath::Sin(radians)};
}

bool BattleObject::SetPosition(FVector2 position, bool isToSide) {
    // Without a held tile the same position still goes on, as there is a tile to take.
    if (HasEnded() || (mMapPositionLock && position == mPosition)) {
        return false;
    }
    Quarn::HexMap& map = Scene.Map;
    HexMapPos tile = map.WorldToMapPos(position);
    // Has to precede the test for a free tile, which the object's own mark would fail.
    if (mMapPositionLock && tile == mMapPosition) {
        mPosition = position;
        return true;
    }
    if (!map.IsValid(tile, FREE_TILE)) {
        const std::optional<HexMapPos> nearby = isToSide ? map.FindNearValidPos(tile, FREE_TILE) : std::nullopt;
        if (!nearby) {
            return false;
        }
        tile = *nearby;
        // A substitute tile also replaces the requested point with the tile's own.
        position = map.MapToWorldPos(tile);
    }
    // Comes after the last refusal, so a failed move keeps the old tile, and before `mMapPosition`
    // changes, because the release reads it.
    ReleaseMapPos();
    mPosition = position;
    mMapPosition = tile;
    mMapPositionLock = true;
    map[tile] |= HELD_TILE;
    return true;
}

bool BattleObject::SetPosition(HexMapPos tile, bool isToSide) {
    return SetPosition(Scene.Map.MapToWorldPos(tile), isToSide);
}

void BattleObject::StorePosition(FVector2 position) {
    const HexMapPos tile = Scene.Map.WorldToMapPos(position);
    // Leaving the tile gives up the hold and takes no new one; a move within it keeps the hold.
    if (tile != mMapPosition) {
        ReleaseMapPos();
    }
    mPosition = position;
    mMapPosition = tile;
}

void BattleObject::ReleaseMapPos() {
    // The flag is cleared as it is read, so a second call does not wipe a mark another object has
    // since put there.
    if (std::exchange(mMapPositionLock, false)) {
        Scene.Map[mMapPosition] &= ~HELD_TILE;
    }
}

BattleNumber BattleObject::GetAngle(FVector2 point, FVector2 forward) const {
    return BattleNumber(FVector2::SignedAngle(point - mPosition, forward));
}

BattleNumber BattleObject::GetAngle(HexMapPos tile, FVector2 forward) const {
    const FVector2 direction = Scene.Map.MapToWorldPos(tile) - Scene.Map.MapToWorldPos(mMapPosition);
    return BattleNumber(FVector2::SignedAngle(direction, forward));
}

std::string BattleObject::ToString() const {
    return fmt::format("[{0}|{1}]", Uid.ToString(), ObjectData.Sid);
}

void BattleObject::Describe(BattleStateWriter& writer) const {
    writer.Section("Object", ObjectData.Sid);
    writer.Write("Uid", Uid);
    writer.Write("Team", Team);
    writer.WriteFloat("X", mPosition.X);
    writer.WriteFloat("Y", mPosition.Y);
    writer.Write("HoldsTile", mMapPositionLock);
    writer.Write("Angle", Angle);
    writer.Write("PauseTime", PauseTime);
    Timer.Describe(writer);
}

void BattleObject::OnBegin() {
    Effect.AddConfigEffects(ObjectData.BirthAddEffects, Uid);
}

void BattleObject::OnEnd() {
    PauseTime = 0;
    Angle = 0;
    Team = 0;
    Effect.ClearAll();
    Timer.ClearAll();
    ReleaseMapPos();
    ClearListens();
}

void BattleObject::Update() {
    Effect.Update();
    Timer.Update();
}

// Effects stand still during a pause; only the timer is told.
void BattleObject::PausedUpdate() {
    Timer.PausedUpdate();
}

} // namespace Battle
