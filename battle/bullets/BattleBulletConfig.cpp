/*
 * Reads a bullet's row from the table and hands copies of it to new bullets. The hit action stays
 * a plain name here; it is resolved only when a bullet begins.
 */
#include "battle/bullets/BattleBulletConfig.h"

#include "base/reflection/SystemMethodExtensions.h"
#include "battle/bullets/BattleBullet.h"
#include "serialization/configuration/Config.h"
#include "serialization/configuration/ConfigRow.h"

namespace Battle {

// Both parts are copied by value, so a change to one bullet's data leaves the row and other
// bullets as they were.
void BattleBulletConfig::CopyTo(uint32_t sid, BattleBullet& bullet) {
    const BattleBulletConfig& config = Config<BattleBulletConfig>::Get(sid);
    bullet.ObjectData = config.Object;
    bullet.BulletData = config.Bullet;
}

uint32_t BattleBulletConfig::ConfigDeserializer(const ConfigRow& row) {
    using Parse = Quarn::SystemMethodExtensions;
    // The object part reads its own columns from the same row and yields the sid that is returned
    // as the row's key.
    const uint32_t sid = Object.ConfigDeserializer(row);
    Bullet.HitAction = row.Text("HitAction");
    Bullet.AssetPath = row.Text("AssetPath");
    Bullet.HitActionParam1 = Parse::ToInt(row.Text("HitActionParam1"));
    Bullet.HitActionParam2 = Parse::ToInt(row.Text("HitActionParam2"));
    Bullet.HitActionParam3 = Parse::ToInt(row.Text("HitActionParam3"));
    Bullet.Size = Parse::ToUInt(row.Text("Size"));
    // Digit by digit: through a double, 0.57 would lose its last unit.
    Bullet.MoveSpeed = BattleNumber::FromRaw(Parse::ToDecimal(row.Text("MoveSpeed"), BattleNumber::DECIMALS));
    row.Read("Selector", Bullet.Selector);
    return sid;
}

} // namespace Battle
