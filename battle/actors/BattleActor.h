#pragma once

#include <cstdint>

#include "battle/actors/BattleActorConfig.h"
#include "battle/actors/BattleActorSimpleAI.h"
#include "battle/actors/BattleProperty.h"
#include "battle/behaviors/BattleBehaviorSystem.h"
#include "battle/items/BattleEquipment.h"
#include "battle/objects/BattleObject.h"

namespace Battle {

/// A fighting unit: a hero, an enemy, a base or a summon. Its creator sets `Star` and copies its configuration in; its
/// properties are taken from those when it enters the scene.
class BattleActor final : public BattleObject {
public:
    static constexpr EBattleObjectType TYPE = EBattleObjectType::Actor;

    enum class EState : uint8_t { None, God };

    explicit BattleActor(BattleScene& scene);

    using BattleObject::SetPosition;
    bool SetPosition(FVector2 position, bool isToSide = false) override;

    /// Ranges are exclusive: an `AttackDistance` of 2 reaches the neighbouring tiles.
    bool IsInAttackDistance(const BattleObject& target) const { return DistanceTo(target) < ActorData.AttackDistance; }

    void Describe(BattleStateWriter& writer) const override;

    BattleProperty Property{*this};
    BattleBehaviorSystem Behavior{*this};
    BattleActorSimpleAI AI{*this};
    BattleEquipment Equipment{*this};
    BattleActorData ActorData;
    /// No rule reads it.
    EState State = EState::None;
    uint8_t Star = 0;
    /// While it is not 0, no target check counts the actor as alive.
    uint8_t GodCount = 0;
    /// While it is set, the actor glides to the centre of its tile.
    bool IsRepairPosition = false;

private:
    void OnBegin() override;
    void OnEnd() override;
    void Update() override;

    void AddPassiveEffects();
    void UpdateFighting();
    void GlideToTileCentre();
};

} // namespace Battle
