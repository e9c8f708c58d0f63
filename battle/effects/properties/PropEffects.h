#pragma once

#include <cstdint>
#include <vector>

#include "battle/actors/BattleProperty.h"
#include "battle/effects/BattleEffectScript.h"

namespace Battle {

/// The base of scripts that change properties of the owner's actor at each trigger. An amount is a plain value, or a
/// share in ten-thousandths of a base value: what the actor's configuration gives at its star, without any bonus.
class PropEffectScript : public BattleEffectScript {
public:
    using EName = BattleProperty::EName;

    void Describe(BattleStateWriter& writer) const override;

    /// Whether the end takes the changes back.
    bool IsRecover = true;
    bool IsFixedValue = false;

protected:
    struct Change {
        BattlePropNameValue Prop;
        int32_t BaseValue = 0;
        /// What the end has to take back.
        int32_t AddedValue = 0;
    };

    /// `percentageProp` has the base value; `None` means the changed property itself.
    void Prepare(BattlePropNameValue prop, EName percentageProp);
    int32_t AmountOf(const Change& change, int32_t stacks) const;
    /// Adds the amount of each stack, on top of earlier triggers.
    virtual void Apply(BattleProperty& table, Change& change);

private:
    void OnTrigger() override;
    void OnEnd() override;

    std::vector<Change> mChanges;
};

/// Adds to one or two properties.
class AddPropEffect : public PropEffectScript {
public:
    static constexpr auto Fields() {
        using T = AddPropEffect;
        return std::tuple{Field{1, "Prop", &T::Prop},
                          Field{2, "Prop2", &T::Prop2},
                          Field{3, "IsRecover", &T::IsRecover},
                          Field{4, "IsFixedValue", &T::IsFixedValue},
                          Field{5, "PercentageProp", &T::PercentageProp},
                          Field{6, "PercentageProp2", &T::PercentageProp2}};
    }

    BattlePropNameValue Prop;
    BattlePropNameValue Prop2;
    EName PercentageProp = EName::None;
    EName PercentageProp2 = EName::None;

private:
    void OnBegin() override;
};

/// Sets one or two properties, whatever its stacks. The end takes back only the change of the last trigger.
class SetPropEffect final : public AddPropEffect {
    void Apply(BattleProperty& table, Change& change) override;
};

/// Adds to any number of properties.
class AddPropMoreEffect final : public PropEffectScript {
public:
    static constexpr auto Fields() {
        using T = AddPropMoreEffect;
        return std::tuple{Field{1, "Props", &T::Props}, Field{3, "IsRecover", &T::IsRecover},
                          Field{4, "IsFixedValue", &T::IsFixedValue}, Field{5, "PercentageProps", &T::PercentageProps}};
    }

    std::vector<BattlePropNameValue> Props;
    /// One for each of `Props`; a missing one counts as `None`.
    std::vector<EName> PercentageProps;

private:
    void OnBegin() override;
};

} // namespace Battle
