#include "battle/effects/properties/HaloEffects.h"

#include <algorithm>

#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/scene/BattleScene.h"
#include "battle/selection/BattleSelector.h"

namespace Battle {

void HaloEffectScript::CoverOnly(const BattleSelectorData& selector) {
    mBuffer.Clear();
    for (BattleActor& actor : BattleSelector::SelectActors(selector, *Owner)) {
        const uint32_t uid = actor.Uid.SelfUid;
        mBuffer.Add(uid);
        if (mAffects.Contains(uid)) {
            continue;
        }
        Cover(actor);
        if (HasEnded()) {
            // Covering this actor ended the halo, whose end knew only the earlier ones.
            Uncover(uid);
            return;
        }
        mAffects.Add(uid);
    }
    UncoverUnselected();
}

void HaloEffectScript::OnEnd() {
    mBuffer.Clear();
    UncoverUnselected();
}

void HaloEffectScript::UncoverUnselected() {
    // Walk by index: uncovering may end the halo, which empties the set.
    for (size_t i = 0; i < mAffects.Count();) {
        const uint32_t uid = mAffects[i];
        if (mBuffer.Contains(uid)) {
            ++i;
        } else {
            mAffects.Remove(uid);
            Uncover(uid);
        }
    }
}

void HaloEffectScript::Describe(BattleStateWriter& writer) const {
    BattleEffectScript::Describe(writer);
    writer.Write("Covers", mAffects);
}

void HaloEffect::Cover(BattleActor& actor) {
    actor.Effect.AddConfigEffects(Effects, AddedbyUid);
}

void HaloEffect::Uncover(uint32_t uid) {
    if (BattleObject* object = Scene->GetBattleObject(uid)) {
        object->Effect.Remove(Effects, 0);
    }
}

void HaloPropEffect::OnBegin() {
    // An actor that walks into the halo in mid-fight must not allocate.
    mBonuses.reserve(UidSet::INITIAL_CAPACITY * Props.size());
}

void HaloPropEffect::Cover(BattleActor& actor) {
    for (const BattlePropNameValue prop : Props) {
        const int32_t gain = actor.Property.Add(this, AddedbyUid, prop.Name, prop.Value);
        mBonuses.push_back({.Uid = actor.Uid.SelfUid, .Gain = {prop.Name, gain}});
    }
}

void HaloPropEffect::Uncover(uint32_t uid) {
    // Searched anew each time: a listener of the change may end the halo, which takes other bonuses out.
    for (size_t left = Props.size(); left > 0; --left) {
        const auto bonus = std::ranges::find(mBonuses, uid, &Bonus::Uid);
        const BattlePropNameValue gain = bonus->Gain;
        mBonuses.erase(bonus);
        if (auto* actor = Scene->GetBattleObject<BattleActor>(uid)) {
            actor->Property.Add(this, AddedbyUid, gain.Name, Quarn::WrapNeg(gain.Value));
        }
    }
}

void HaloPropEffect::Describe(BattleStateWriter& writer) const {
    HaloEffectScript::Describe(writer);
    for (const Bonus& bonus : mBonuses) {
        writer.Write("Gain", bonus.Gain.Value);
    }
}

} // namespace Battle
