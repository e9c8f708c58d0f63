#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/math/FVector2.h"
#include "battle/behaviors/BehaviorScriptable.h"
#include "battle/core/UidSet.h"
#include "battle/selection/BattleSelectorData.h"

namespace Battle {

class BattleSkillAction;
struct BattleSkillData;

/// Which skill is cast, and at what.
struct SkillParams {
    /// A position in the actor's `Skills`.
    int32_t Index = 0;
    uint32_t Target = 0;
    std::vector<uint32_t> Targets;
    Quarn::FVector2 TargetPoint;
};

/// One cast. It needs full mana and spends it all; then it triggers, once or at intervals, until its duration is over.
class SkillBehavior final : public BaseBehaviorScriptable<SkillParams> {
public:
    using Params = SkillParams;

    static constexpr EBehaviorNames NAME = EBehaviorNames::Skill;

    explicit SkillBehavior(BattleActor& owner) : BaseBehaviorScriptable(owner, NAME) {}

    /// Those of the running cast, or of the last one.
    const BattleSkillData& CurrentSkillData() const;
    BattleSelectorData& CurrentSelectorData();

    uint8_t Priority() const override { return 11; }
    bool IsFriend(const IBehaviorScriptable& other) const override;
    void Initialize() override;
    bool CheckDo(bool isFirst, const Params& newParam) const override;
    void OnBegin(const Params& param) override;
    void OnEnd() override;
    void Update() override;
    void Describe(BattleStateWriter& writer) const override;

    /// The actor's own copy of each skill's selector, which effects may change.
    std::vector<BattleSelectorData> SkillSelectors;
    Params P;
    /// Filled by the cast's bullets and effects.
    const SharedUidSet HitTargets = std::make_shared<UidSet>();
    BattleNumber Duration;

private:
    size_t CurrentIndex() const;
    void Trigger();

    std::shared_ptr<BattleSkillAction> mAction;
    /// Per skill, its action if that can serve every cast.
    std::vector<std::shared_ptr<BattleSkillAction>> mReusableActions;
    uint32_t mNextTriggerFrame = 0;
};

} // namespace Battle
