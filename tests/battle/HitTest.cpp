/*
 * Checks how damage is worked out, which actors a selector picks, how bullets reach their targets
 * and how a bullet's speed is read. Damage is made from the attacker's properties and a text with
 * parts split by '#'; BattleHitUtility then applies it, and listeners may change or refuse it on
 * the way. Bullets carry such damage, and Follow steps them until they are gone. Uids count up
 * from 1 in the order of spawning, and the expected lists rely on that, so an extra spawn in
 * between would shift them.
 */
#include <limits>

#include "battle/bullets/BattleBullet.h"
#include "battle/bullets/BattleBulletConfig.h"
#include "battle/hits/BattleHitData.h"
#include "battle/hits/BattleHitUtility.h"
#include "battle/selection/BattleSelector.h"
#include "serialization/json/FJson.h"
#include "tests/battle/BattleFixture.h"
#include "tests/support/ErrorText.h"

namespace Battle {
namespace {

using Quarn::FJson;
using Uids = std::vector<uint32_t>;

class HitTest : public BattleFixture {
protected:
    // The attacker's properties are read here, and a crit is drawn here rather than when the hit
    // lands, so the order of these calls decides which draw each damage gets.
    BattleDamage Damage(const BattleActor& attacker, std::string_view hit) {
        return BattleDamage::Create(Scene(), attacker.Property, FJson::Deserialize<BattleHitData>(hit).Clone());
    }

    // Replaces bullet row 1 and overwrites the damage in params with a plain physical 10. The
    // params come by value, so a caller can use one set for several shots.
    BattleBullet* Fire(const BattleActor& shooter, Cells cells, BattleBullet::Params params) {
        AddBullet(1, std::move(cells));
        params.HitDamage = Damage(shooter, "Physical##10");
        return BattleBullet::Create(Scene(), shooter, 1, {}, std::move(params));
    }

    /// The uids of those who were hit, in order, until the bullet is gone.
    Uids Follow(const Quarn::Weak<BattleBullet>& bullet) {
        Uids hit;
        const Listener<HitTargetEvent> log(Scene(), [&](auto& event) { hit.push_back(event.TargetUid.SelfUid); });
        // The limit of 300 steps turns a bullet that does not end into a failed check instead of a
        // test that hangs.
        for (int step = 0; bullet && step < 300; ++step) {
            Step();
        }
        EXPECT_FALSE(bullet);
        return hit;
    }

    /// A shooter with uid 1 that faces three enemies in a row.
    BattleActor& SpawnFiringRange() {
        BattleActor& shooter = Spawn(DUMMY_SID, {0, 4});
        // These become uids 2, 3 and 4, from near to far.
        for (const int32_t column : {3, 5, 7}) {
            Spawn(DUMMY_SID, {column, 4}, 1);
        }
        return shooter;
    }
};

TEST_F(HitTest, DamageComesFromSharesCritAndResistance) {
    AddActor(1, {{"PhysicalAttack", "200"}, {"MagicalAttack", "33"}, {"Crit", "10000"}, {"MagicalPen", "150"}});
    AddActor(2, {{"Hp", "500"}, {"HpMax", "1000"}, {"PhysicalResist", "50"}, {"MagicalResist", "100"}});
    const BattleActor& attacker = Spawn(1, {1, 1});
    BattleActor& target = Spawn(2, {2, 1});
    // In the first case the full share of 200 grows by half to 300 through the crit, and a
    // resistance of 50 leaves 100/150, cut to 0.6666, hence 199 and not 200. In the third, 10 +
    // 100 + 16 (half of 33, cut) makes 126, and 0.6666 of it is cut to 83. A penetration of 150
    // against a resistance of 100 adds no damage beyond the plain 100. Type None ignores
    // resistance, and a heal does not crit even at a certain chance.
    const std::pair<const char*, int32_t> cases[] = {
        {"Physical#All#0###PhysicalAttack=10000", -199},
        {"Physical#Crit#200", -300},
        {"Physical#Resist#10###PhysicalAttack=5000#MagicalAttack=5000", -83},
        {"Magical#Resist#100", -100},
        {"None#Resist#100", -100},
        {"Heal#All#100", 100},
    };
    for (const auto& [hit, change] : cases) {
        // Each case starts from 500, which leaves room for a change in both directions below the
        // HpMax of 1000.
        SetProperty(target, EName::Hp, 500);
        EXPECT_TRUE(BattleHitUtility::HitActor(attacker.Uid, target, Damage(attacker, hit)));
        EXPECT_EQ(target.Property[EName::Hp] - 500, change) << hit;
    }
}

TEST_F(HitTest, ADrawEqualToTheChanceIsACrit) {
    BattleActor& attacker = Spawn(DUMMY_SID, {1, 1});
    for (const int32_t margin : {0, -1}) {
        // The generator is copied, so this peek does not use up the draw that Damage makes next.
        // If the draw is 4000, a chance of 4000 gives a crit and 3999 does not.
        SetProperty(attacker, EName::Crit, Quarn::FRandom(Scene().Random).NextInt(0, 10000) + margin);
        EXPECT_EQ(Damage(attacker, "Physical#Crit#1").IsCrit, margin == 0);
    }
    const int32_t state = Scene().Random.GetHashCode();
    Damage(attacker, "Heal#All#1");
    Damage(attacker, "Physical#Resist#1");
    EXPECT_EQ(Scene().Random.GetHashCode(), state) << "these two draw nothing";
}

TEST_F(HitTest, ListenersChangeAHitAndLifeIsStolenFromItsFinalValue) {
    AddActor(1, {{"Hp", "100"}, {"HpMax", "1000"}, {"LifeSteal", "2000"}});
    BattleActor& attacker = Spawn(1, {1, 1});
    BattleActor& target = Spawn(DUMMY_SID, {2, 1});
    // Harm is a negative value, so taking 10 away strengthens the hit: -100 becomes -110, and a
    // further quarter makes -137.5, cut to -137. Returning true lets the hit go on. The life
    // stolen is a fifth of 137, cut to 27, which lifts the attacker from 100 to 127.
    const CaptureListener<HitTargetEvent> rage(attacker, [](auto& hit) { return (hit.Damage.Value -= 10) != 0; });
    const CaptureListener<BeHitEvent> weakness(target, [](auto& hit) {
        hit.Damage.AddPercentage = BattleNumber(0.25);
        return true;
    });
    const EventLog<HitTargetEvent> hits(attacker);
    BattleHitUtility::HitActor(attacker.Uid, target, Damage(attacker, "Physical#LifeSteal#100"));
    EXPECT_EQ(hits.Records.at(0).Damage.Value, -137);
    EXPECT_EQ(attacker.Property[EName::Hp], 127);
}

TEST_F(HitTest, SomeHitsDoNotLand) {
    const BattleActor& attacker = Spawn(DUMMY_SID, {1, 1});
    BattleActor& target = Spawn(DUMMY_SID, {2, 1});
    EXPECT_FALSE(BattleHitUtility::HitActor(attacker.Uid, target, Damage(attacker, "Physical##0")));
    EXPECT_FALSE(BattleHitUtility::HitActor(attacker.Uid, target, Damage(attacker, "Heal##10")));
    const CaptureListener<BeHitEvent> shield(target, [](auto&) { return false; });
    EXPECT_FALSE(BattleHitUtility::HitActor(attacker.Uid, target, Damage(attacker, "Physical##10")));
    EXPECT_EQ(target.Property[EName::Hp], 1000);
}

TEST_F(HitTest, AnAreaHitPassesOverATargetThatAnEarlierHitRemoved) {
    BattleActor& attacker = SpawnFiringRange();
    const EventLog<HitTargetEvent> hits(attacker);
    // The hit on 2 removes 3 before its turn, although it was already selected. The hit on 4 runs
    // this again for an actor that has gone, which must do no harm.
    const Listener<BeHitEvent> remover(Scene(), [&](auto&) { Scene().RemoveObject(3); });
    BattleHitUtility::HitActors(attacker, FJson::Deserialize<BattleSelectorData>("0#0#Enemy#"),
                                Damage(attacker, "Physical##10"));
    EXPECT_EQ(hits.Count(), 2);
}

TEST_F(HitTest, SelectorsFilterRankAndCut) {
    // An Hp of 400 out of 1000 passes both property filters below: it is less than half of HpMax,
    // and it equals the bound in "Less|Equal,400".
    AddActor(77, {{"Hp", "400"}, {"HpMax", "1000"}});
    const BattleActor& self = Spawn(DUMMY_SID, {4, 4});
    Spawn(DUMMY_SID, {7, 4}, 1);              // 2: straight ahead
    Spawn(77, {3, 4}, 1, 3);                  // 3: right behind, wounded
    Spawn(DUMMY_SID, {4, 5}, 1, 2);           // 4: a neighbour at 60 degrees
    Spawn(DUMMY_SID, {8, 5}, 0);              // 5: an ally, one row off the line
    Spawn(DUMMY_SID, {4, 0}, 1).GodCount = 1; // 6: out of the fight
    // A text holds a count, a second number, filters and a sort key. A count of 0 cuts nothing,
    // and "!" before it reverses the order. Without a sort key uids ascend, and so do ties: by Hp,
    // 3 comes first with 400 and 2 leads the equals. With 2 as the second number, uid 2 drops out
    // and 4 is the farthest left. Alive leaves out 6, and "or" joins the filters on its two sides.
    const std::pair<const char*, Uids> cases[] = {
        {"0#0##", {}},
        {"0#0#Enemy#", {2, 3, 4, 6}},
        {"1#0#Alive,Enemy#Dist", {3}},
        {"!1#2#Alive,Enemy#Dist", {4}},
        {"9#0#Alive,Enemy#Dist", {3, 4, 2}},
        {"!2#0#Alive,Enemy#Dist", {2, 4}},
        {"0#1##", {1}},
        {"2#0#!Self#Hp", {3, 2}},
        {"0#0#Alive,Enemy,or,Self#", {1, 2, 3, 4}},
        {"0#0#Enemy,Angle[45]#", {2}},
        {"0#0#Enemy,!Angle[65]#", {3, 6}},
        {"0#0#Enemy,Angle#", {2}},
        {"0#0#!Self,LineWidth[1]#", {2}},
        {"0#0#!Self,LineWidth[1.3]#", {2, 4, 5}},
        {"0#0#SelfProp[Hp,Less,0.5,HpMax]#", {3}},
        {"0#0#SelfProp[Hp,Less|Equal,400,None]#", {3}},
        {"0#0#Star[Greater,1]#", {3, 4}},
        {"0#0#Sid[77]#", {3}},
    };
    for (const auto& [text, expected] : cases) {
        const auto selector = FJson::Deserialize<BattleSelectorData>(text);
        Uids selected;
        for (const BattleActor& actor : BattleSelector::SelectActors(selector, self)) {
            selected.push_back(actor.Uid.SelfUid);
        }
        EXPECT_EQ(selected, expected) << text;
        // The shortcut for one actor must agree with the head of the full list, or give null when
        // that is empty.
        EXPECT_EQ(BattleSelector::SelectFirstActor(selector, self),
                  expected.empty() ? nullptr : Scene().GetBattleObject(expected.front()))
            << text;
    }
}

TEST_F(HitTest, NestedSelectionsKeepTheirOwnResults) {
    const BattleActor& self = SpawnFiringRange();
    // All three results are held while the later selections run, so storage shared between them
    // would show up as a wrong count.
    const auto outer = BattleSelector::SelectActors({.Count = 1}, self);
    const auto middle = BattleSelector::SelectActors({.Count = 2}, self);
    const auto inner = BattleSelector::SelectActors({.Count = 3}, self);
    EXPECT_EQ((std::array{outer.Count(), middle.Count(), inner.Count()}), (std::array<size_t, 3>{1, 2, 3}));
}

TEST_F(HitTest, EachBulletActionHitsItsShare) {
    const BattleActor& shooter = SpawnFiringRange();
    const BattleBullet::Params homing{.TargetUid = BattleUid(3)};
    const BattleBullet::Params straight{.LifeTime = 2};
    // With a HitActionParam1 of 9 the ricochet still ends after 3, 2 and 4, so nobody is hit
    // twice. The target point in column 6 stops a bullet short of uid 4. A bullet that stands
    // still for 1 second with an interval of 0.4 hits three times: at the start, after 0.4 and
    // after 0.8.
    const struct {
        Cells Row;
        BattleBullet::Params Params;
        Uids Hit;
    } cases[] = {
        {{{"HitAction", "Trace"}}, homing, {3}},
        {{{"HitAction", "TraceRicochet"}, {"Selector", "1#0#Enemy#Dist"}}, homing, {3}},
        {{{"HitAction", "TraceRicochet"}, {"Selector", "1#0#Enemy#Dist"}, {"HitActionParam1", "9"}}, homing, {3, 2, 4}},
        {{{"HitAction", "Hit"}}, straight, {2, 3, 4}},
        {{{"HitAction", "Hit"}}, {.TargetPoint = Scene().Map.MapToWorldPos({6, 4})}, {2, 3}},
        {{{"HitAction", "HitOnce"}}, straight, {2}},
        {{{"HitAction", "Hit"}, {"MoveSpeed", "0"}, {"Selector", "1#0#Enemy#"}},
         {.LifeTime = 1, .HitInterval = BattleNumber(0.4)},
         {2, 2, 2}},
    };
    for (const auto& [row, params, hit] : cases) {
        Cells cells = row;
        // Defaults go behind the row's own cells, where the first of a name counts, so the
        // standing bullet keeps its speed of 0.
        cells.insert(cells.end(), {{"MoveSpeed", "8"}, {"Selector", "0#1#Enemy#"}});
        EXPECT_EQ(Follow(Fire(shooter, cells, params)), hit) << row[0].Text;
    }
    // Action names are matched by case, and the error carries the name that was not found.
    EXPECT_EQ(Testing::ErrorText([&] { Fire(shooter, {{"HitAction", "trace"}}, {}); }), "trace");
}

TEST_F(HitTest, ABulletOutlivesItsShooterAndItsTarget) {
    AddActor(1, {{"AttackSpeed", "10000"}, {"AttackBullet", "1"}, {"AttackDistance", "9"}});
    AddBullet(1, {{"HitAction", "Trace"}, {"MoveSpeed", "4"}});
    const BattleActor& target = Spawn(DUMMY_SID, {5, 4}, 1);
    // Returns a bullet whose shooter is already removed. It is taken as the newest object in the
    // scene, so 20 steps must be enough to fire but too few for the bullet to land.
    const auto shoot = [&] {
        const uint32_t shooter = Spawn(1, {0, 4}).Uid.SelfUid;
        Step(20);
        Scene().RemoveObject(shooter);
        return Scene().BattleObjects().back()->As<BattleBullet>();
    };
    Follow(shoot());
    EXPECT_EQ(target.Property[EName::Hp], 900);

    BattleBullet* second = shoot();
    // Copied before the target goes; the bullet must fly on and end at this spot.
    const FVector2 lastSeen = target.Position();
    Scene().RemoveObject(target.Uid.SelfUid);
    const Listener<RemoveObjectEvent> end(Scene(), [&](auto& event) { EXPECT_EQ(event.Target->Position(), lastSeen); });
    Follow(second);
}

TEST_F(HitTest, ABulletStartsForwardAndRightOfItsParent) {
    BattleActor& shooter = Spawn(DUMMY_SID, {4, 4});
    shooter.Angle = 90;
    AddBullet(1, {{"HitAction", "Hit"}});
    // At an angle of 90 the offset's third number, 1, moves the bullet along X, and the first, 2,
    // moves it down along Y. The middle number becomes the height and is not turned.
    const BattleBullet* bullet = BattleBullet::Create(Scene(), shooter, 1, {2, 0.5F, 1}, {});
    EXPECT_NEAR(bullet->Position().X - shooter.Position().X, 1, 0.02);
    EXPECT_NEAR(bullet->Position().Y - shooter.Position().Y, -2, 0.02);
    EXPECT_EQ(bullet->Height, BattleNumber::OneHalf);
}

TEST_F(HitTest, ABulletsSpeedKeepsEveryDigitOfItsCellUpToTheFourthPlace) {
    // Raw values are ten-thousandths, cut toward zero: 3.14159265 gives 31415. The double nearest
    // to 2.01 lies below it, so scaling and cutting that could yield 20099 instead of 20100.
    // Commas, spaces and exponents are read, as in "1,000.5e-2" for 10.005. Values too large end
    // at the limits of int64_t, and text that is no number gives 0.
    const std::pair<const char*, int64_t> cases[] = {
        {"0.57", 5700},
        {"2.01", 20100},
        {"1.5", 15000},
        {"3.14159265", 31415},
        {"-2.01", -20100},
        {"-0.00009", 0},
        {"1,000.5e-2", 100050},
        {" 8 ", 80000},
        {"1e30", std::numeric_limits<int64_t>::max()},
        {"1e309", std::numeric_limits<int64_t>::max()},
        {"-1e309", std::numeric_limits<int64_t>::min()},
        {"Infinity", std::numeric_limits<int64_t>::max()},
        {"-Infinity", std::numeric_limits<int64_t>::min()},
        {"1e99999999999", std::numeric_limits<int64_t>::max()},
        {"1e-99999999999", 0},
        {"", 0},
        {"fast", 0},
        {"NaN", 0},
    };
    for (const auto& [text, raw] : cases) {
        AddBullet(1, {{"MoveSpeed", text}});
        EXPECT_EQ(Config<BattleBulletConfig>::Get(1).Bullet.MoveSpeed.RawValue, raw) << text;
    }
}

} // namespace
} // namespace Battle
