/*
 * Holds an actor's game values and turns each change into a small transaction. `Set` clamps the
 * value, offers the change to listeners, stores what they leave of it and then announces it,
 * followed by a kill if hit points ran out. `Add` and recovery go through `Set`; the copies from
 * tables write directly and announce nothing.
 */
#include "battle/actors/BattleProperty.h"

#include "base/logging/FDebug.h"
#include "base/reflection/SystemMethodExtensions.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/BattleStateWriter.h"
#include "battle/events/BattleEvents.h"
#include "battle/scene/BattleScene.h"
#include "serialization/json/FJsonDeserializer.h"

namespace Battle {

void BattleProperty::ThrowUnknownName(EName name) {
    throw Quarn::IndexError(fmt::format("no property has the number {}", static_cast<int>(name)));
}

// Only the upper end is limited. Hit points may go below 0, and the kill test in `Set` allows for
// that.
int32_t BattleProperty::Clamp(EName name, int32_t value) const {
    switch (name) {
        case EName::Hp: return std::min(value, Get(EName::HpMax));
        case EName::Mp: return std::min(value, Get(EName::MpMax));
        default: return value;
    }
}

int32_t BattleProperty::Set(const void* caller, BattleUid modifierUid, EName name, int32_t value) {
    FDebug::Assert(!modifierUid.IsEmpty());
    value = Clamp(name, value);
    // A change that clamping cancels raises no event: recovery at full hit points is silent, and
    // setting an `Hp` of 0 to 0 announces no second kill.
    if (value == Get(name)) {
        return value;
    }
    PropertyChangeEvent change{
        .Caller = caller, .ModifierUid = modifierUid, .Name = name, .NewValue = value, .OldValue = Get(name)};
    if (Owner.DispatchCaptureEvent(change)) {
        // Stores from the event, not from `value`, since listeners may have rewritten it.
        Store(change.Name, change.NewValue);
        Owner.DispatchFinishEvent(change);
        if (name == EName::Hp && change.NewValue <= 0) {
            AnnounceKill(modifierUid);
        }
    }
    // Comes after the new maximum is stored, because the clamp of `Hp` reads it. Raising `HpMax`
    // from 100 to 150 with 80 hit points gives 130; against the old maximum it would stop at 100.
    if (name == EName::HpMax && value > 0) {
        Add(caller, modifierUid, EName::Hp, Quarn::WrapSub(change.NewValue, change.OldValue));
    }
    return value;
}

void BattleProperty::AnnounceKill(BattleUid killerUid) {
    // The killer may have left the scene; the victim's event goes out all the same.
    if (BattleActor* killer = killerUid.GetActor(Owner.Scene)) {
        killer->DispatchFinishEvent(KillTargetEvent{.Target = Owner.Uid});
    }
    Owner.DispatchFinishEvent(BeKillTargetEvent{.Killer = killerUid});
}

// With 90 of 100 hit points, adding 20 answers 10.
int32_t BattleProperty::Add(const void* caller, BattleUid modifierUid, EName name, int32_t delta) {
    const int32_t current = Get(name);
    return Quarn::WrapSub(Set(caller, modifierUid, name, Quarn::WrapAdd(current, delta)), current);
}

BattleNumber BattleProperty::SetNumber(const void* caller, BattleUid modifierUid, EName name, BattleNumber value) {
    return Set(caller, modifierUid, name, static_cast<int32_t>(value.RawValue));
}

void BattleProperty::CopyFrom(std::span<const int32_t, PropertiesCount> values) {
    std::ranges::copy(values, GameValues.begin());
}

// Values are taken in the order of `EName`. A shorter table leaves the remaining properties as
// they were; a longer one throws before anything is written.
void BattleProperty::CopyFrom(std::span<const BattleLevelValue<int32_t>> levelValues, uint8_t star) {
    if (levelValues.size() > PropertiesCount) {
        throw Quarn::IndexError(fmt::format("{} values for {} properties", levelValues.size(), PropertiesCount));
    }
    std::ranges::transform(levelValues, GameValues.begin(), [star](const auto& values) { return values.Get(star); });
}

void BattleProperty::UpdateRecoveryProps() {
    const uint32_t frame = Owner.Scene.Frame();
    // Time missed during a skill is not made up: after a long pause one recovery is added and the
    // wait starts anew.
    if (frame - mLastUpdateRecovery > BattleDef::FRAME_RATE) {
        mLastUpdateRecovery = frame;
        Add(this, Owner.Uid, EName::Hp, Get(EName::HpRecovery));
        Add(this, Owner.Uid, EName::Mp, Get(EName::MpRecovery));
    }
}

void BattleProperty::Describe(BattleStateWriter& writer) const {
    for (const auto& [index, name] : NamesOf(EName{}).Members) {
        writer.Write(name, GameValues[static_cast<size_t>(index)]);
    }
    writer.Write("LastRecovery", mLastUpdateRecovery);
}

std::string BattlePropNameValue::ToString() const {
    return fmt::format("{0}={1}", Quarn::EnumToString(Name), Value);
}

void BattlePropNameValue::Deserialize(FJsonDeserializer& reader) {
    // Stops at either separator, which `Skip` then drops: "Hp_100" gives "Hp", then "100".
    const std::string word = reader.NextWord("_=");
    const auto name = Quarn::ParseEnum<BattleProperty::EName>(word);
    FDebug::Assert(name.has_value(), "not found Prop: {0}", word);
    Name = *name;
    reader.Skip();
    Value = Quarn::SystemMethodExtensions::ToInt(reader.NextWord());
}

} // namespace Battle
