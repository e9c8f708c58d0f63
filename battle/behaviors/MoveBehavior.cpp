/*
 * Turns a destination into waypoints and walks the actor to them, one step an update. `OnBegin`
 * stores the request and has the first waypoint planned; `Update` steps until it is passed, puts
 * its tile on `ClosePositions` and plans the next. An empty `mNextPosition` means waiting, and
 * `Update` then only plans again. A followed target's position is read when planning, so its moves
 * go unnoticed between two plans.
 */
#include "battle/behaviors/MoveBehavior.h"

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/scene/BattleScene.h"

namespace Battle {
namespace {

/// With more tiles than this behind it, a walker forgets them, so that they cannot wall it in.
constexpr int MAX_CLOSE_POSITIONS = 10;

// The product is negative while `point` lies between the ends: from 0 to 2 on one axis, point 1
// gives 1 * -1 = -1, but point 3 gives 3 * 1 = 3.
bool ReachesOrPasses(FVector2 point, FVector2 from, FVector2 to) {
    return FVector2::Dot(point - from, point - to) <= 0;
}

} // namespace

// The tile list has room for all that it can hold between two plans.
MoveBehavior::MoveBehavior(BattleActor& owner)
    : BaseBehaviorScriptable(owner, NAME), ClosePositions(2 * MAX_CLOSE_POSITIONS) {}

bool MoveBehavior::CheckDo(bool /*isFirst*/, const Params& newParam) const {
    if (newParam.ToTargetUid == Owner.Uid.SelfUid) {
        return false;
    }
    // A point outranks a target here, and one within the actor's own tile is refused.
    if (newParam.ToPosition) {
        return Scene.Map.WorldToMapPos(*newParam.ToPosition) != Owner.MapPosition();
    }
    return newParam.ToTargetUid && Scene.GetBattleObject(*newParam.ToTargetUid) != nullptr;
}

void MoveBehavior::OnBegin(const Params& param) {
    P = param;
    RefreshNextPoint();
}

void MoveBehavior::DoAgain(const Params& param) {
    BeginTime = Scene.Time();
    // Tiles walked for the old request would bar ways that the new one may need.
    ClosePositions.Clear();
    OnBegin(param);
}

void MoveBehavior::OnEnd() {
    ClosePositions.Clear();
    mNextPosition.reset();
}

void MoveBehavior::Update() {
    if (!mNextPosition) {
        RefreshNextPoint();
        return;
    }
    const FVector2 waypoint = *mNextPosition;
    const HexMapPos waypointTile = Scene.Map.WorldToMapPos(waypoint);
    const FVector2 position = Owner.Position();
    const FVector2 next = PlanStep(waypoint, waypointTile);

    // Tested before the waypoint, because on the last leg both are the same point and the move
    // must end instead of planning on. `ToPosition` is set whenever `mNextPosition` is.
    if (ReachesOrPasses(*P.ToPosition, position, next)) {
        Owner.SetPosition(*P.ToPosition);
        Owner.Behavior.Stop(this);
    } else if (ReachesOrPasses(waypoint, position, next)) {
        Owner.SetPosition(waypoint);
        ClosePositions.Add(waypointTile);
        RefreshNextPoint();
    } else if (!Owner.SetPosition(next)) {
        RefreshNextPoint();
    }
}

FVector2 MoveBehavior::GetOffset(BattleNumber angle) const {
    const BattleNumber speed = Owner.Property.GetNumber(BattleProperty::EName::MoveSpeed);
    return BattleObject::DirectionOf(angle) * (speed * BattleDef::FRAME_RATE_DELTA).ToFloat();
}

/// A step never cuts into a third column or row, whose tile may belong to someone else.
FVector2 MoveBehavior::PlanStep(FVector2 waypoint, HexMapPos waypointTile) const {
    const FVector2 position = Owner.Position();
    const HexMapPos ownTile = Owner.MapPosition();
    FVector2 next = position + GetOffset(Owner.GetAngle(waypoint));
    const HexMapPos nextTile = Scene.Map.WorldToMapPos(next);
    if (nextTile.X != waypointTile.X && nextTile.X != ownTile.X) {
        next.X = position.X;
    }
    if (nextTile.Y != waypointTile.Y && nextTile.Y != ownTile.Y) {
        next.Y = position.Y;
    }
    return next;
}

void MoveBehavior::RefreshNextPoint() {
    // When the target is gone, `ToPosition` keeps its last known place and the walk goes on to
    // there.
    if (const BattleObject* target = Scene.GetBattleObject(P.ToTargetUid.value_or(0))) {
        P.ToPosition = target->Position();
    }
    mNextPosition = P.ToPosition ? PlanNextPoint(*P.ToPosition) : std::nullopt;
    if (mNextPosition) {
        Owner.Look(*mNextPosition);
    }
}

std::optional<FVector2> MoveBehavior::PlanNextPoint(FVector2 destination) {
    const Quarn::HexMap& map = Scene.Map;
    const HexMapPos from = Owner.MapPosition();
    const HexMapPos to = map.WorldToMapPos(destination);
    // Next to the destination or in its tile, the exact point is the waypoint, not the tile's.
    // While that tile is not free there is no waypoint.
    if (Quarn::HexMap::Distance(from, to) <= 1) {
        return map.IsValid(to, BattleObject::FREE_TILE) ? std::optional(destination) : std::nullopt;
    }
    // The eleventh tile is still stored; the plan after it starts with an empty list.
    if (ClosePositions.Count() > MAX_CLOSE_POSITIONS) {
        ClosePositions.Clear();
    }
    const std::optional<HexMapPos> step = map.GetNextStepValidPos(from, to, BattleObject::FREE_TILE, ClosePositions);
    if (!step) {
        // The trail itself may be what blocks the way, so the next try may go back over it.
        ClosePositions.Clear();
        return std::nullopt;
    }
    return map.MapToWorldPos(*step);
}

void MoveBehavior::Describe(BattleStateWriter& writer) const {
    if (!IsRunning()) {
        return;
    }
    writer.Write("MoveTarget", P.ToTargetUid.value_or(0));
    if (P.ToPosition) {
        writer.WriteFloat("ToX", P.ToPosition->X);
        writer.WriteFloat("ToY", P.ToPosition->Y);
    }
    // Written whole, since the tiles steer the plans to come.
    for (const HexMapPos tile : ClosePositions) {
        writer.Write("CloseX", tile.X);
        writer.Write("CloseY", tile.Y);
    }
    if (mNextPosition) {
        writer.WriteFloat("NextX", mNextPosition->X);
        writer.WriteFloat("NextY", mNextPosition->Y);
    }
}

} // namespace Battle
