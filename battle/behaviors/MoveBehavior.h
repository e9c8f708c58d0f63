#pragma once

#include <cstdint>
#include <optional>

#include "base/collections/SlimList.h"
#include "base/map/HexMapPos.h"
#include "base/math/FVector2.h"
#include "battle/behaviors/BehaviorScriptable.h"

namespace Battle {

/// Where a move goes: to a point, or after an object.
struct MoveParams {
    /// While an object is followed, its position at the last plan.
    std::optional<Quarn::FVector2> ToPosition;
    std::optional<uint32_t> ToTargetUid;
};

/// Walks tile by tile toward a point or an object, always onto the free neighbour that is nearest to it. It waits while
/// there is no such step, and ends itself on arrival.
class MoveBehavior final : public BaseBehaviorScriptable<MoveParams> {
public:
    using Params = MoveParams;

    static constexpr EBehaviorNames NAME = EBehaviorNames::Move;

    explicit MoveBehavior(BattleActor& owner);

    bool CheckDo(bool isFirst, const Params& newParam) const override;
    void OnBegin(const Params& param) override;
    void DoAgain(const Params& param) override;
    void OnEnd() override;
    void Update() override;
    void Describe(BattleStateWriter& writer) const override;

    /// How far one step carries the actor in the direction of `angle`.
    Quarn::FVector2 GetOffset(BattleNumber angle) const;

    Params P;
    /// The tiles lately walked through. Avoiding them leads round obstacles.
    Quarn::SlimList<Quarn::HexMapPos> ClosePositions;

private:
    void RefreshNextPoint();
    std::optional<Quarn::FVector2> PlanNextPoint(Quarn::FVector2 destination);
    Quarn::FVector2 PlanStep(Quarn::FVector2 waypoint, Quarn::HexMapPos waypointTile) const;

    std::optional<Quarn::FVector2> mNextPosition;
};

} // namespace Battle
