#pragma once

#include <cstdint>

#include "battle/core/BattleFwd.h"
#include "battle/core/BattleNumber.h"

namespace Battle {

struct BeHitEvent;

/// Makes an actor fight on its own: it casts when it can, attacks a target in reach, and otherwise walks toward the
/// nearest enemy.
class BattleActorSimpleAI {
public:
    struct RunningData {
        /// 0 for none.
        uint32_t FoundTargetUid = 0;
        /// While it is not 0 the AI does nothing.
        uint8_t DisableCount = 0;
        /// When the skills were last tried in vain.
        BattleNumber LastCheckSkill;
    };

    explicit BattleActorSimpleAI(BattleActor& actor);

    void OnBegin();
    void OnEnd();

    /// `UpdateFighting`, unless the AI is disabled.
    void Update();
    void UpdateFighting();

    BattleScene& Scene;
    BattleActor& Actor;
    RunningData Data;

private:
    bool TryCastSkills();
    bool TryCastSkill(int32_t index);
    BattleActor* RefreshTarget();
    void Attack(const BattleActor& target);
    void Chase(const BattleActor& target);
    void OnBeHit(const BeHitEvent& hit);
};

} // namespace Battle
