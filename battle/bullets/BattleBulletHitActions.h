#pragma once

#include <string_view>

#include "battle/core/BattleFwd.h"

namespace Battle {

/// What a bullet does after each move. Tables name one of the four.
class BattleBulletHitActions {
public:
    using Action = void (*)(BattleBullet&);

    /// Null for an unknown name.
    static Action Find(std::string_view name);

    /// Hits the target on reaching its tile, and vanishes.
    static void Trace(BattleBullet& bullet);
    /// The same, but flies on to `HitActionParam1` further targets first.
    static void TraceRicochet(BattleBullet& bullet);
    /// Hits what the bullet's selector picks, and flies on.
    static void Hit(BattleBullet& bullet);
    /// The same, but vanishes once it has hit anything.
    static void HitOnce(BattleBullet& bullet);
};

} // namespace Battle
