#pragma once

#include <memory>
#include <optional>

#include "base/collections/ObjectPool.h"
#include "battle/core/BattleFwd.h"

namespace Battle {

struct BattlePoolReturn {
    void (*Release)(Quarn::IObjectPoolIndexable& slot) = nullptr;
    Quarn::IObjectPoolIndexable* Slot = nullptr;

    void operator()(BattleObject*) const { Release(*Slot); }
};

/// Owns a battle object, and gives it back to its pool in the end.
using PooledObject = std::unique_ptr<BattleObject, BattlePoolReturn>;

/// The process-wide pool of one class of battle object. Only the memory is reused: each object is constructed afresh,
/// so nothing of one battle can leak into the next.
template <class T>
class BattlePool {
public:
    static PooledObject Create(BattleScene& scene) {
        Slot& slot = Pool().Create();
        return PooledObject(&slot.Object.emplace(scene), {.Release = &Release, .Slot = &slot});
    }

    static int ActiveCount() { return Pool().ActiveCount(); }

private:
    struct Slot : Quarn::IObjectPoolIndexable {
        std::optional<T> Object;
    };

    static void Release(Quarn::IObjectPoolIndexable& slot) {
        static_cast<Slot&>(slot).Object.reset();
        Pool().Release(slot.ObjectPoolIndex);
    }

    static Quarn::ObjectPool<Slot>& Pool() {
        // Never destroyed: a scene that a static service holds may outlive any other static.
        static auto& pool = *new Quarn::ObjectPool<Slot>();
        return pool;
    }
};

} // namespace Battle
