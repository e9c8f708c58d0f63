#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/math/FVector3.h"
#include "battle/actors/BattleProperty.h"
#include "battle/objects/BattleObjectData.h"

namespace Battle {

/// The numbers of one kind of actor. Every actor has its own copy, which its creator may scale.
struct BattleActorData {
    /// By `BattleProperty::EName`.
    std::vector<BattleLevelValue<int32_t>> Props =
        std::vector<BattleLevelValue<int32_t>>(BattleProperty::PropertiesCount);
    std::vector<uint32_t> Skills;
    /// Decides price and population.
    uint8_t Quality = 0;
    /// In tiles, and exclusive: melee is 2.
    int32_t AttackDistance = 0;
    /// Seconds into an attack at which it hits.
    BattleNumber AttackTriggerTime;
    BattleNumber AttackDurationTime;
    /// 0 for melee.
    uint32_t AttackBullet = 0;
    std::string AttackBulletAsset;
    Quarn::FVector3 AttackBulletPositionOffset;
    /// Seconds for which a corpse stays; 0 or less, until the round is reset.
    BattleNumber DeathTime;

    static constexpr auto Fields() {
        using T = BattleActorData;
        return std::tuple{Field{2, "Props", &T::Props},
                          Field{3, "Skills", &T::Skills},
                          Field{4, "Quality", &T::Quality},
                          Field{5, "AttackDistance", &T::AttackDistance},
                          Field{6, "AttackTriggerTime", &T::AttackTriggerTime},
                          Field{7, "AttackDurationTime", &T::AttackDurationTime},
                          Field{8, "AttackBullet", &T::AttackBullet},
                          Field{9, "AttackBulletAsset", &T::AttackBulletAsset},
                          Field{10, "AttackBulletPositionOffset", &T::AttackBulletPositionOffset},
                          Field{11, "DeathTime", &T::DeathTime}};
    }

    BattleLevelValue<int32_t>& Prop(BattleProperty::EName name) { return Props.at(BattleProperty::IndexOf(name)); }

    const BattleLevelValue<int32_t>& Prop(BattleProperty::EName name) const {
        return Props.at(BattleProperty::IndexOf(name));
    }
};

/// A row of the table of actors.
struct BattleActorConfig {
    BattleObjectData Object;
    BattleActorData Actor;

    static constexpr auto Fields() {
        return std::tuple{Field{1, "Object", &BattleActorConfig::Object}, Field{2, "Actor", &BattleActorConfig::Actor}};
    }

    /// Gives the actor its own copy of the row.
    static void CopyTo(uint32_t sid, BattleActor& actor);

    /// A property is the column of its name, or 0 without one. A blank "HpMax" or "MpMax" repeats "Hp" or "Mp".
    uint32_t ConfigDeserializer(const ConfigRow& row);
};

} // namespace Battle
