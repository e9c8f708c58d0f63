#pragma once

#include <cstdint>
#include <string>

#include "battle/core/BattleNumber.h"
#include "battle/objects/BattleObjectData.h"
#include "battle/selection/BattleSelectorData.h"

namespace Battle {

/// How one kind of bullet flies and hits.
struct BattleBulletData {
    /// World units a second; 0 or less stays in place.
    BattleNumber MoveSpeed;
    /// For the client.
    BattleNumber Size;
    /// One of `BattleBulletHitActions`.
    std::string HitAction;
    /// The bounces that "TraceRicochet" has left. No action reads the other two.
    int32_t HitActionParam1 = 0;
    int32_t HitActionParam2 = 0;
    int32_t HitActionParam3 = 0;
    std::string AssetPath;
    /// The area of "Hit" and "HitOnce", and the next target of "TraceRicochet".
    BattleSelectorData Selector;

    static constexpr auto Fields() {
        using T = BattleBulletData;
        return std::tuple{Field{1, "MoveSpeed", &T::MoveSpeed},
                          Field{2, "Size", &T::Size},
                          Field{3, "HitAction", &T::HitAction},
                          Field{4, "HitActionParam1", &T::HitActionParam1},
                          Field{5, "HitActionParam2", &T::HitActionParam2},
                          Field{6, "HitActionParam3", &T::HitActionParam3},
                          Field{8, "AssetPath", &T::AssetPath},
                          Field{9, "Selector", &T::Selector}};
    }
};

/// A row of the table of bullets.
struct BattleBulletConfig {
    BattleObjectData Object;
    BattleBulletData Bullet;

    static constexpr auto Fields() {
        using T = BattleBulletConfig;
        return std::tuple{Field{1, "Object", &T::Object}, Field{2, "Bullet", &T::Bullet}};
    }

    /// Gives the bullet its own copy of the row.
    static void CopyTo(uint32_t sid, BattleBullet& bullet);

    uint32_t ConfigDeserializer(const ConfigRow& row);
};

} // namespace Battle
