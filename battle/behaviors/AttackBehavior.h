#pragma once

#include <cstdint>
#include <limits>

#include "battle/behaviors/BehaviorScriptable.h"
#include "battle/core/UidSet.h"
#include "battle/hits/BattleDamage.h"

namespace Battle {

/// One swing or shot at the target whose uid starts it. The damage, crit included, is settled at the start and
/// delivered at the trigger time. An attack that is longer than the attack period is sped up to fit.
class AttackBehavior final : public BaseBehaviorScriptable<uint32_t> {
public:
    static constexpr EBehaviorNames NAME = EBehaviorNames::Attack;

    explicit AttackBehavior(BattleActor& owner) : BaseBehaviorScriptable(owner, NAME) {}

    /// All of the attacker's physical attack. A damage is a normal attack when it carries this very record.
    static const SharedHitData& DefaultHitData();
    /// The nearest live enemy.
    static const BattleSelectorData& DefaultSelectorData();

    uint8_t Priority() const override { return 10; }
    bool CheckDo(bool isFirst, const uint32_t& targetUid) const override;
    void OnBegin(const uint32_t& targetUid) override;
    void OnEnd() override;
    void Update() override;
    void Describe(BattleStateWriter& writer) const override;

    void RefreshTimeScale();

    BattleNumber LastAttackTime = std::numeric_limits<int32_t>::min();
    uint32_t TargetUid = 0;
    /// The attack's own clock, which runs at `AttackTimeScale`.
    BattleNumber Time;
    BattleDamage HitDamage;
    bool IsHit = false;
    const SharedUidSet HitTargets = std::make_shared<UidSet>();
    BattleNumber AttackTimeScale;

private:
    BattleNumber Period() const;
    void Action();
    void Deliver(BattleActor& target);
};

} // namespace Battle
