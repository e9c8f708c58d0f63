/*
 * Places a projectile's model at its firing height and picks which model to load.
 */
#include "client/battle/views/BattleBulletView.h"

#include "battle/bullets/BattleBullet.h"
#include "platform/scene/Node.h"
#include "serialization/configuration/Config.h"

namespace Game {

void BattleBulletView::Initialize(Battle::BattleObject& logicObject) {
    BattleObjectView::Initialize(logicObject);
    Platform::Vec3 position = GetNode().Position();
    // Setting the height once is enough, because the base's UpdatePosition rewrites x and z and
    // keeps y.
    position.y = LogicObject().Height.ToFloat();
    GetNode().SetPosition(position);
}

Battle::BattleBullet& BattleBulletView::LogicObject() const {
    return static_cast<Battle::BattleBullet&>(BattleObjectView::LogicObject());
}

void BattleBulletView::LoadAsset() {
    const Battle::BattleBullet& bullet = LogicObject();
    // A path given to this bullet wins over the one in its configuration.
    if (!bullet.P.AssetPath.empty()) {
        LoadModel(bullet.P.AssetPath);
    } else {
        LoadModel(Quarn::Config<Battle::BattleBulletConfig>::Get(bullet.ObjectData.Sid).Bullet.AssetPath);
    }
}

} // namespace Game
