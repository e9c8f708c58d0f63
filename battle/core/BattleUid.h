#pragma once

#include <cstdint>
#include <string>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// The identity and ancestry of a battle object. Ids are never reused within a scene, so a uid is safe to keep after
/// its object has gone.
struct BattleUid {
    /// 0 means no object.
    uint32_t SelfUid = 0;
    /// The actor on whose behalf the object acts.
    uint32_t ActorUid = 0;
    /// The object's creator, or its own id.
    uint32_t ParentUid = 0;
    /// The first of its chain of creators, or its own id.
    uint32_t RootUid = 0;

    constexpr BattleUid() = default;
    constexpr explicit BattleUid(uint32_t id) : BattleUid(id, id, id, id) {}
    constexpr BattleUid(uint32_t self, uint32_t actor, uint32_t parent, uint32_t root)
        : SelfUid(self), ActorUid(actor), ParentUid(parent), RootUid(root) {}

    bool IsEmpty() const { return SelfUid == 0; }

    BattleObject* GetObject(const BattleScene& scene, bool isThrowOnError = false) const;
    BattleActor* GetActor(const BattleScene& scene, bool isThrowOnError = false) const;
    BattleObject* GetParent(const BattleScene& scene, bool isThrowOnError = false) const;
    BattleObject* GetRoot(const BattleScene& scene, bool isThrowOnError = false) const;

    std::string ToString() const;

    friend bool operator==(const BattleUid&, const BattleUid&) = default;
};

} // namespace Battle
