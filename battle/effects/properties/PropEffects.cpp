/*
 * Turns configured amounts into property changes and remembers them, so that the end can take them
 * back. A derived `OnBegin` queues changes with `Prepare`, each trigger runs them through the
 * virtual `Apply`, and `OnEnd` reverses what was recorded. The record holds what the property
 * table reports as added, which may differ from the amount asked for.
 */
#include "battle/effects/properties/PropEffects.h"

#include <utility>

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"

namespace Battle {

void PropEffectScript::Prepare(BattlePropNameValue prop, EName percentageProp) {
    const BattleActor* actor = OwnerActor();
    if (actor != nullptr && prop.IsValid()) {
        const EName baseProp = percentageProp != EName::None ? percentageProp : prop.Name;
        mChanges.push_back({.Prop = prop, .BaseValue = actor->ActorData.Prop(baseProp).Get(actor->Star)});
    }
}

int32_t PropEffectScript::AmountOf(const Change& change, int32_t stacks) const {
    const int32_t amount = Quarn::WrapMul(stacks, change.Prop.Value);
    // The stacks are multiplied in before the share is taken: 1500 at 2 stacks is 3000, or 0.3,
    // and a base value of 200 then gives 60.
    return IsFixedValue ? amount : (BattleNumber::FromRaw(amount) * change.BaseValue).ToInt();
}

void PropEffectScript::Apply(BattleProperty& table, Change& change) {
    const int32_t added = table.Add(this, AddedbyUid, change.Prop.Name, AmountOf(change, StacksCount));
    // Triggers accumulate: two that add 60 each leave 120 to take back.
    change.AddedValue = Quarn::WrapAdd(change.AddedValue, added);
}

void PropEffectScript::OnTrigger() {
    BattleActor* actor = OwnerActor();
    if (actor == nullptr) {
        return;
    }
    for (Change& change : mChanges) {
        Apply(actor->Property, change);
        if (HasEnded()) {
            // A listener of this very change ended the effect, before the change was on record.
            OnEnd();
            return;
        }
    }
}

void PropEffectScript::OnEnd() {
    BattleActor* actor = OwnerActor();
    if (!IsRecover || actor == nullptr) {
        return;
    }
    for (Change& change : mChanges) {
        // The record is zeroed before `Add` runs, so a second `OnEnd` takes back only what was
        // recorded since the first. `OnTrigger` depends on this when it calls `OnEnd` itself.
        actor->Property.Add(this, AddedbyUid, change.Prop.Name, Quarn::WrapNeg(std::exchange(change.AddedValue, 0)));
    }
}

void PropEffectScript::Describe(BattleStateWriter& writer) const {
    BattleEffectScript::Describe(writer);
    for (const Change& change : mChanges) {
        writer.Write("BaseValue", change.BaseValue);
        writer.Write("AddedValue", change.AddedValue);
    }
}

void AddPropEffect::OnBegin() {
    Prepare(Prop, PercentageProp);
    Prepare(Prop2, PercentageProp2);
}

void SetPropEffect::Apply(BattleProperty& table, Change& change) {
    const EName name = change.Prop.Name;
    // Adds the difference to the wanted value: with 100 wanted and 80 in the table, it adds 20.
    // The record is replaced, not summed.
    change.AddedValue = table.Add(this, AddedbyUid, name, Quarn::WrapSub(AmountOf(change, 1), table[name]));
}

void AddPropMoreEffect::OnBegin() {
    // Pairs the lists by index; percentages beyond the last of `Props` are ignored.
    for (size_t i = 0; i < Props.size(); ++i) {
        Prepare(Props[i], i < PercentageProps.size() ? PercentageProps[i] : EName::None);
    }
}

} // namespace Battle
