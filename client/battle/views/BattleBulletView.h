#pragma once

#include "client/battle/views/BattleObjectView.h"

namespace Game {

/// The view of a projectile, which flies at the height that it was fired from.
class BattleBulletView final : public BattleObjectView {
public:
    void Initialize(Battle::BattleObject& logicObject) override;

    Battle::BattleBullet& LogicObject() const;

protected:
    void LoadAsset() override;
};

} // namespace Game
