/*
 * Holds the item slots of one object, with 0 for a free slot, and ties each item's action to its
 * stay there: done on entering, undone on leaving. A slot is updated before the action runs and
 * the event goes out, so both already find the new state.
 */
#include "battle/items/BattleEquipment.h"

#include <algorithm>

#include "battle/core/HasIndex.h"
#include "battle/events/BattleEvents.h"
#include "battle/items/BattleItemData.h"
#include "battle/objects/BattleObject.h"
#include "battle/players/BattleSettings.h"
#include "serialization/configuration/Config.h"

namespace Battle {

BattleEquipment::BattleEquipment(BattleObject& target)
    : Target(target), Items(BattleSettings::G().ActorEquipmentCount) {}

int32_t BattleEquipment::Equip(uint32_t sid) {
    const BattleItemData* item = Config<BattleItemData>::TryGetRef(sid);
    // With no free slot the search stops at the end, an index equal to the slot count, which
    // `HasIndex` turns down.
    const auto slot = static_cast<int32_t>(std::ranges::find(Items, 0U) - Items.begin());
    if (!HasIndex(Items, slot) || item == nullptr || !item->CanBeEquipped()) {
        return -1;
    }
    Items[slot] = sid;
    item->Action->Do(Target.Scene, nullptr, Target.Uid.SelfUid);
    Target.DispatchFinishEvent(ActorEquipEvent{.Sid = sid, .EquipIndex = slot});
    return slot;
}

bool BattleEquipment::Unquip(int32_t index) {
    if (!HasIndex(Items, index) || Items[index] == 0) {
        return false;
    }
    const uint32_t sid = std::exchange(Items[index], 0);
    Undo(sid);
    Target.DispatchFinishEvent(ActorUnequipEvent{.Sid = sid, .EquipIndex = index});
    return true;
}

void BattleEquipment::Clear() {
    for (uint32_t& slot : Items) {
        if (slot != 0) {
            // Unlike `Unquip`, this raises no unequip event for the items it takes off.
            Undo(std::exchange(slot, 0));
        }
    }
}

void BattleEquipment::Undo(uint32_t sid) {
    // An actor that has left the scene has nothing left to take back.
    if (Target.IsInScene()) {
        Config<BattleItemData>::Get(sid).Action->Undo(Target.Scene, nullptr, Target.Uid.SelfUid);
    }
}

} // namespace Battle
