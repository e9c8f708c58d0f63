#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "battle/core/BattleDef.h"
#include "battle/core/BattleFwd.h"

namespace Battle {

/// Objects by team or by type, each list in the order of adding. No list is empty.
template <class Key>
using BattleObjectIndex = std::map<Key, std::vector<BattleObject*>>;

/// The small rules that several parts of the battle share.
class BattleUtility {
public:
    /// Heroes are the actors that players buy, bench and equip.
    static constexpr bool CheckIsHeroActorSid(uint32_t sid) { return sid >= 100 && sid <= 999; }

    /// The player in whose line-up the actor is.
    static BattlePlayer* FindActorPlayer(const BattleActor& actor, bool isThrowOnError = false);

    /// The team's facing on the scene's map, in degrees.
    static int32_t GetTeamDefaultAngle(uint32_t sceneSid, uint8_t team);

    template <class T>
    static bool Compare(const T& value, EBattleCompareOperator op, const T& target) {
        if (value == target) {
            return HasFlag(op, EBattleCompareOperator::Equal);
        }
        return HasFlag(op, value < target ? EBattleCompareOperator::Less : EBattleCompareOperator::Greater);
    }

    template <class Key>
    static void AddBattleObjectToDict(BattleObjectIndex<Key>& index, Key key, BattleObject& object) {
        index[key].push_back(&object);
    }

    template <class Key>
    static void RemoveBattleObjectFromDict(BattleObjectIndex<Key>& index, Key key, BattleObject& object) {
        if (const auto entry = index.find(key); entry != index.end()) {
            std::erase(entry->second, &object);
            if (entry->second.empty()) {
                index.erase(entry);
            }
        }
    }
};

} // namespace Battle
