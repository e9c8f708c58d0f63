#pragma once

#include <cstdint>
#include <vector>

#include "battle/actors/BattleProperty.h"
#include "battle/core/UidSet.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/selection/BattleSelectorData.h"

namespace Battle {

/// The base of auras. Each trigger covers the actors that have entered the selection and uncovers those that have left
/// it, and the end uncovers the rest, all in the order they entered. Stacks do not count.
class HaloEffectScript : public BattleEffectScript {
public:
    void Describe(BattleStateWriter& writer) const override;

protected:
    void CoverOnly(const BattleSelectorData& selector);

private:
    virtual void Cover(BattleActor& actor) = 0;
    /// Once for each `Cover`, also when the actor has left the scene.
    virtual void Uncover(uint32_t uid) = 0;

    void OnEnd() override;
    void UncoverUnselected();

    UidSet mAffects;
    /// The selection of the last trigger.
    UidSet mBuffer;
};

/// Keeps effects on the selected actors.
class HaloEffect final : public HaloEffectScript {
public:
    static constexpr auto Fields() {
        using T = HaloEffect;
        return std::tuple{Field{1, "SelectorData", &T::SelectorData}, Field{2, "Effects", &T::Effects}};
    }

    BattleSelectorData SelectorData;
    std::vector<uint32_t> Effects;

private:
    void OnTrigger() override { CoverOnly(SelectorData); }
    void Cover(BattleActor& actor) override;
    void Uncover(uint32_t uid) override;
};

/// Keeps plain amounts added to properties of the selected actors.
class HaloPropEffect final : public HaloEffectScript {
public:
    static constexpr auto Fields() {
        using T = HaloPropEffect;
        return std::tuple{Field{1, "Selector", &T::Selector}, Field{2, "Props", &T::Props}};
    }

    void Describe(BattleStateWriter& writer) const override;

    BattleSelectorData Selector;
    std::vector<BattlePropNameValue> Props;

private:
    /// What one actor really gained of one property, after clamping.
    struct Bonus {
        uint32_t Uid = 0;
        BattlePropNameValue Gain;
    };

    void OnBegin() override;
    void OnTrigger() override { CoverOnly(Selector); }
    void Cover(BattleActor& actor) override;
    void Uncover(uint32_t uid) override;

    std::vector<Bonus> mBonuses;
};

} // namespace Battle
