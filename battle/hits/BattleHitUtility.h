#pragma once

#include "base/Delegate.h"
#include "battle/core/BattleUid.h"
#include "battle/core/UidSet.h"
#include "battle/hits/BattleDamage.h"

namespace Battle {

/// Lands hits. Every change of hit points by an attack, a skill, a bullet or an effect goes through `HitActor`.
class BattleHitUtility {
public:
    using Checker = Quarn::Delegate<bool(BattleActor&)>;
    using Callback = Quarn::Delegate<void(BattleActor&)>;

    /// The `Caller` of the property changes that hits make.
    static constexpr char CALLER[] = "BattleHitUtility";

    /// False when there was nothing to do or a listener refused. The attacker may have left the scene.
    static bool HitActor(BattleUid attackerUid, BattleActor& target, const BattleDamage& damage);

    /// Hits the selected actors that are not in `hitTargets`, at most once per `hitInterval`. With an interval of 0
    /// each actor is hit only once. True when any hit landed.
    static bool HitActors(BattleObject& attacker, BattleNumber& lastHitTime, BattleNumber hitInterval,
                          const BattleSelectorData& selector, const BattleDamage& damage, UidSet& hitTargets);

    /// Hits the selected actors that `checker` accepts, and tells `callback` of each hit that landed.
    static bool HitActors(BattleObject& attacker, const BattleSelectorData& selector, const BattleDamage& damage,
                          const Checker& checker = {}, const Callback& callback = {});

    /// The damage of the actor's running skill, else of its running attack: `hitData` and `hitTargets` become theirs.
    /// With neither running it is the damage of `hitData`, and `hitTargets` becomes null.
    static BattleDamage CreateHitDamage(BattleActor& actor, SharedHitData& hitData, SharedUidSet& hitTargets);

    /// The same, where `selector` too becomes that of the skill or attack.
    static BattleDamage CreateHitDamage(BattleActor& actor, SharedHitData& hitData, BattleSelectorData& selector,
                                        SharedUidSet& hitTargets);
};

} // namespace Battle
