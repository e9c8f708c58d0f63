#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/bullets/BattleBullet.h"
#include "battle/effects/BattleEffectScript.h"
#include "battle/events/BattleEvents.h"
#include "battle/hits/BattleHitData.h"
#include "battle/selection/BattleSelectorData.h"

namespace Battle {

/// The base of scripts that fire bullets at each trigger. All the bullets of one effect carry the damage that is
/// settled when it begins: that of the actor's running cast, else of its running attack, else of `Hit`. Stacks do not
/// count.
class BulletEffectScript : public BattleEffectScript {
public:
    void Describe(BattleStateWriter& writer) const override;

    SharedHitData Hit;

protected:
    /// Called once the damage is settled. `selector` is that of the cast or attack, or selects nothing.
    virtual void Prepare(const BattleActor& /*actor*/, const BattleSelectorData& /*selector*/) {}
    /// Adds the damage and the shared hit targets to `params`. Null when the scene refused, or the owner has left it.
    BattleBullet* Fire(const BattleObject& parent, uint32_t sid, FVector3 offset, BattleBullet::Params params);

    /// Those of the cast or attack, or null.
    SharedUidSet mHitTargets;

private:
    void OnBegin() final;

    BattleDamage mDamage;
};

/// Fires one bullet from the owner's parent at each selected actor that the cast or attack has not hit yet.
class CreateBulletEffect final : public BulletEffectScript {
public:
    static constexpr auto Fields() {
        using T = CreateBulletEffect;
        return std::tuple{Field{1, "BulletSid", &T::BulletSid},
                          Field{2, "Offset", &T::Offset},
                          Field{3, "Hit", &T::Hit},
                          Field{4, "SelectorData", &T::SelectorData},
                          Field{5, "HitInterval", &T::HitInterval},
                          Field{6, "LifeTime", &T::LifeTime},
                          Field{7, "AssetPath", &T::AssetPath}};
    }

    uint32_t BulletSid = 0;
    FVector3 Offset;
    BattleSelectorData SelectorData;
    BattleNumber HitInterval;
    BattleNumber LifeTime;
    std::string AssetPath;

private:
    void OnTrigger() override;
};

/// Fires `Count` bullets straight ahead of the owner's parent, each of a random kind and from a random offset.
class CreateBulletForwardEffect final : public BulletEffectScript {
public:
    static constexpr auto Fields() {
        using T = CreateBulletForwardEffect;
        return std::tuple{
            Field{1, "Sids", &T::Sids},  Field{2, "Offset", &T::Offset}, Field{3, "HitInterval", &T::HitInterval},
            Field{4, "Hit", &T::Hit},    Field{5, "Time", &T::Time},     Field{6, "Count", &T::Count},
            Field{7, "Range", &T::Range}};
    }

    std::vector<uint32_t> Sids;
    FVector3 Offset;
    BattleNumber HitInterval;
    /// The life time of a bullet.
    BattleLevelValue<BattleNumber> Time;
    BattleLevelValue<uint8_t> Count = uint8_t{1};
    /// How far the offset may stray either way: X forward, Y sideways.
    BattleLevelValue<FVector2> Range;

private:
    void Prepare(const BattleActor& actor, const BattleSelectorData& selector) override;
    void OnTrigger() override;

    BattleNumber mTime;
    FVector2 mRange;
    uint8_t mCount = 0;
};

/// Fans `BulletCount` bullets out from the owner. The first flies `AngleRange` to one side of the facing, and the last
/// one step short of that on the other.
class ScatterShotEffect final : public BulletEffectScript {
public:
    static constexpr auto Fields() {
        using T = ScatterShotEffect;
        return std::tuple{Field{2, "Hit", &T::Hit},
                          Field{3, "BulletSid", &T::BulletSid},
                          Field{4, "BulletOffset", &T::BulletOffset},
                          Field{5, "AngleRange", &T::AngleRange},
                          Field{6, "BulletCount", &T::BulletCount},
                          Field{7, "BulletTime", &T::BulletTime}};
    }

    uint32_t BulletSid = 0;
    FVector3 BulletOffset;
    /// In degrees.
    int32_t AngleRange = 0;
    BattleLevelValue<uint8_t> BulletCount;
    BattleLevelValue<BattleNumber> BulletTime;

private:
    void Prepare(const BattleActor& actor, const BattleSelectorData& selector) override;
    void OnTrigger() override;

    uint8_t mBulletCount = 0;
    /// Whole degrees from one bullet to the next.
    int32_t mAngleAddDelta = 0;
    BattleNumber mBulletTime;
};

/// The base of the two scripts that put one bullet on a point, which is chosen when the effect begins. The bullet keeps
/// its own hit targets.
class PointBulletEffectScript : public BulletEffectScript {
public:
    static constexpr auto Fields() {
        using T = PointBulletEffectScript;
        return std::tuple{Field{1, "Selector", &T::Selector},   Field{2, "Hit", &T::Hit},
                          Field{3, "BulletSid", &T::BulletSid}, Field{4, "HitInterval", &T::HitInterval},
                          Field{5, "AssetPath", &T::AssetPath}, Field{6, "LifeTime", &T::LifeTime}};
    }

    void Describe(BattleStateWriter& writer) const override;

    /// Replaces the bullet's own.
    BattleSelectorData Selector;
    uint32_t BulletSid = 0;
    BattleNumber HitInterval;
    std::string AssetPath;
    BattleNumber LifeTime;

private:
    virtual FVector2 ChoosePoint(const BattleActor& actor, const BattleSelectorData& selector) const = 0;

    void Prepare(const BattleActor& actor, const BattleSelectorData& selector) override;
    void OnTrigger() override;

    FVector2 mBulletPosition;
};

/// The point is the centre of the box around the actors that the running cast or attack selects, else the owner.
class CreateBulletInCentralEffect final : public PointBulletEffectScript {
    FVector2 ChoosePoint(const BattleActor& actor, const BattleSelectorData& selector) const override;
};

/// The point is the one that the actor's last cast aimed at.
class CreateBulletInSkillPointEffect final : public PointBulletEffectScript {
    FVector2 ChoosePoint(const BattleActor& actor, const BattleSelectorData& selector) const override;
};

/// Overwrites the hit action's parameters in the bullets that the owner itself fires.
class OnCreateBulletSetHitActionParamsEffect final : public BattleTriggerEffectScript {
public:
    static constexpr auto Fields() {
        using T = OnCreateBulletSetHitActionParamsEffect;
        return std::tuple{Field{1, "BulletSid", &T::BulletSid}, Field{2, "HitAction", &T::HitAction},
                          Field{3, "HitActionParam1", &T::HitActionParam1},
                          Field{4, "HitActionParam2", &T::HitActionParam2},
                          Field{5, "HitActionParam3", &T::HitActionParam3}};
    }

    /// 0 for any.
    uint32_t BulletSid = 0;
    /// Empty for any.
    std::string HitAction;
    int32_t HitActionParam1 = 0;
    int32_t HitActionParam2 = 0;
    int32_t HitActionParam3 = 0;

private:
    void OnBegin() override;
    void OnAddObject(const AddObjectEvent& added);
    bool AppliesTo(const BattleBullet& bullet) const;
};

} // namespace Battle
