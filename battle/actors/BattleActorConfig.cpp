/*
 * Reads a table row into the record of one kind of actor and copies that record into an actor
 * before it enters the scene.
 */
#include "battle/actors/BattleActorConfig.h"

#include "base/reflection/SystemMethodExtensions.h"
#include "battle/actors/BattleActor.h"
#include "battle/core/StarValuesText.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/ConfigRow.h"

namespace Battle {
namespace {

using EName = BattleProperty::EName;
using Parse = Quarn::SystemMethodExtensions;

bool HasBlankCell(const ConfigRow& row, std::string_view column) {
    // True only for a column that exists and is empty; a missing column does not count.
    return std::ranges::any_of(row.Cells(),
                               [column](const auto& cell) { return cell.Name == column && cell.Text.empty(); });
}

void ReadProps(const ConfigRow& row, BattleActorData& actor) {
    actor.Props.assign(BattleProperty::PropertiesCount, {});
    // The first member is `None`, which has no column, so its entry keeps the default.
    for (const auto& [index, name] : NamesOf(EName{}).Members.subspan(1)) {
        ReadStarValues<int32_t>(actor.Prop(static_cast<EName>(index)), row.Text(name), &Parse::ToInt);
    }
    // Must follow the loop, which reads `Hp`. With "Hp" 100 and a blank "HpMax" both become 100; a
    // maximum left at 0 would make the first clamped change of `Hp` cut it to 0.
    if (HasBlankCell(row, "HpMax")) {
        actor.Prop(EName::HpMax) = actor.Prop(EName::Hp);
    }
    if (HasBlankCell(row, "MpMax")) {
        actor.Prop(EName::MpMax) = actor.Prop(EName::Mp);
    }
}

} // namespace

// Fills the configuration only. The live properties are worked out from it in
// `BattleActor::OnBegin`, so call this before the actor enters the scene.
void BattleActorConfig::CopyTo(uint32_t sid, BattleActor& actor) {
    const BattleActorConfig& config = Config<BattleActorConfig>::Get(sid);
    actor.ObjectData = config.Object;
    actor.ActorData = config.Actor;
}

uint32_t BattleActorConfig::ConfigDeserializer(const ConfigRow& row) {
    const uint32_t sid = Object.ConfigDeserializer(row);
    ReadProps(row, Actor);
    row.Read("Skills", Actor.Skills);
    Actor.Quality = Parse::ToByte(row.Text("Quality"));
    Actor.AttackDistance = Parse::ToInt(row.Text("AttackDistance"));
    row.Read("AttackTriggerTime", Actor.AttackTriggerTime);
    row.Read("AttackDurationTime", Actor.AttackDurationTime);
    Actor.AttackBullet = Parse::ToUInt(row.Text("AttackBullet"));
    Actor.AttackBulletAsset = row.Text("AttackBulletAsset");
    row.Read("AttackBulletPositionOffset", Actor.AttackBulletPositionOffset);
    row.Read("DeathTime", Actor.DeathTime);
    return sid;
}

} // namespace Battle
