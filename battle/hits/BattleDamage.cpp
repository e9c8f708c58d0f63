/*
 * Works out the amount of a hit in two steps. `Create` settles what depends on the attacker: the
 * crit draw, the fixed amount plus property shares, the sign and the penetration. `CalcFinalValue`
 * then multiplies the extra share, the crit and the target's resistance into the same `Value`, so
 * it must run only once on a given damage. Changes made to the record between the two steps still
 * count.
 */
#include "battle/hits/BattleDamage.h"

#include "battle/core/BattleStateWriter.h"
#include "battle/hits/BattleHitData.h"
#include "battle/scene/BattleScene.h"

namespace Battle {
namespace {

using EName = BattleProperty::EName;

constexpr BattleNumber CRIT_FACTOR = BattleNumber::FromRaw(15000);
/// The resistance that halves a damage.
constexpr int32_t HALVING_RESISTANCE = 100;

/// Of a damage that is exactly physical or exactly magical; the others have neither penetration nor resistance.
std::optional<int32_t> PropertyFor(EBattleDamageType type, const BattleProperty& table, EName physical, EName magical) {
    switch (type) {
        case EBattleDamageType::Physical: return table[physical];
        case EBattleDamageType::Magical: return table[magical];
        default: return std::nullopt;
    }
}

} // namespace

BattleDamage BattleDamage::Create(BattleScene& scene, const BattleProperty& attacker, const SharedHitData& hitData) {
    if (hitData == nullptr) {
        return {};
    }
    BattleDamage damage{.Allow = hitData->Allow, .Value = hitData->FixedDamageValue, .HitData = hitData};
    const bool isHeal = hitData->DamageType == EBattleDamageType::Heal;
    // The random number is drawn only for a hit that may crit, so these flags also decide how far
    // the scene's random sequence advances.
    if (!isHeal && HasFlag(damage.Allow, EBattleHitAllow::Crit)) {
        damage.IsCrit = scene.Random.NextInt(0, BattleNumber::BASE_POINT) <= attacker[EName::Crit];
    }
    for (const BattlePropNameValue share : {hitData->DamageValueAddition1, hitData->DamageValueAddition2}) {
        if (share.IsValid()) {
            // A fixed 40 with a share of 15000 of a property at 60 adds 60 * 1.5 = 90, giving 130.
            const BattleNumber addition = attacker[share.Name] * BattleNumber::FromRaw(share.Value);
            damage.Value = (BattleNumber(damage.Value) + addition).ToInt();
        }
    }
    if (!isHeal) {
        // Configured amounts are positive for damage too; the sign turns here, 130 becoming -130,
        // while a heal stays positive.
        damage.Value = Quarn::WrapNeg(damage.Value);
        damage.Penetration =
            PropertyFor(hitData->DamageType, attacker, EName::PhysicalPen, EName::MagicalPen).value_or(0);
    }
    return damage;
}

void BattleDamage::CalcFinalValue(const BattleProperty& target) {
    if (AddPercentage > 0) {
        Value = (BattleNumber(Value) + Value * AddPercentage).ToInt();
    }
    if (IsCrit) {
        // With a `CritDamage` of 2000 the factor is 1.5 + 0.2, so -200 becomes -340.
        Value = (Value * (CRIT_FACTOR + BattleNumber::FromRaw(CritDamage))).ToInt();
    }
    if (HitData == nullptr || !HasFlag(Allow, EBattleHitAllow::Resist)) {
        return;
    }
    if (const auto resistance = PropertyFor(HitData->DamageType, target, EName::PhysicalResist, EName::MagicalResist)) {
        // Penetration can cancel resistance but not push it below 0, so the factor never exceeds
        // 1. Resistance 150 less penetration 50 leaves 100, and 100 / (100 + 100) halves -340 to
        // -170.
        const int32_t effective = std::max(Quarn::WrapSub(*resistance, Penetration), 0);
        const BattleNumber factor = BattleNumber(HALVING_RESISTANCE) / Quarn::WrapAdd(effective, HALVING_RESISTANCE);
        Value = (Value * factor).ToInt();
    }
}

void BattleDamage::Describe(BattleStateWriter& writer) const {
    writer.Write("Damage", Value);
    writer.Write("IsCrit", IsCrit);
    writer.Write("Penetration", Penetration);
}

} // namespace Battle
