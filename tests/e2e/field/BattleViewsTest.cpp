/*
 * Compares what the battlefield shows with the state of the scene. The tests change an actor's
 * properties or effects directly, let frames pass, and read the result from its view: the
 * material, the animation, the collider and the child nodes. Settle lets pending loads finish, so
 * where it is left out a view or visual may still be loading. The last test attaches the scripts
 * of visuals by hand, to see where they place themselves and when they end.
 */
#include "battle/effects/BattleEffectScript.h"
#include "client/battle/effects/FXAssetScripts.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/AnimationController.h"
#include "protocol/tables/ViewCfg.h"
#include "serialization/configuration/Config.h"
#include "tests/e2e/field/FieldFixture.h"

namespace Testing {
namespace {

using namespace Game;
using Platform::Material;
using Platform::Vec3;
using EName = Battle::BattleProperty::EName;

class BattleViewsTest : public FieldFixture {
protected:
    /// An effect that stacks, and lasts for some seconds.
    static constexpr uint32_t SOAKED = 15;
    /// It has no script of its own.
    static constexpr const char* PLAIN_VISUAL = "models/bullets/fireball.model";

    static float Flash(const BattleActor& actor) { return ViewOf(actor).BodyMat()->GetFloat(Material::HIT); }

    template <class Script>
    static Script& Attach(const BattleActor& owner, Battle::BattleEffectScript* effect = nullptr) {
        // No model is loaded here: the script sits on a bare child of the owner's view. Its Param
        // is filled only after AddComponent has returned, so callers let a frame run before they
        // check the outcome.
        auto& script = ViewOf(owner).GetNode().AddChild("visual").AddComponent<Script>();
        script.Param.Owner = &ViewOf(owner);
        script.Param.Effect = effect;
        return script;
    }
};

TEST_F(BattleViewsTest, EachPlayerSeesItsOwnHeroesAsFriends) {
    // The colour depends on who is watching: from seat 1, player 1 is the friend and player 0,
    // which is 1 - seat, is the foe.
    for (const int32_t seat : {0, 1}) {
        BeginLoading({.SceneSid = DUEL, .PlayerIndex = seat});
        WaitForStartup();
        const BattleActor& own = AddHeroOf(seat, BRAM, {2, 2});
        const BattleActor& other = AddHeroOf(1 - seat, BRAM, {6, 2});
        Settle();
        EXPECT_EQ(ViewOf(own).BodyMat()->GetColor(Material::TEAM), BattleActorView::FRIEND_COLOR);
        EXPECT_EQ(ViewOf(other).BodyMat()->GetColor(Material::TEAM), BattleActorView::FOE_COLOR);
        // The tinted material must be the very one that the mesh draws with, not a copy of it.
        EXPECT_EQ(ViewOf(other).Anim()->GetNode().GetComponent<Platform::MeshRenderer>().SharedMaterial.get(),
                  ViewOf(other).BodyMat());
    }
}

TEST_F(BattleViewsTest, OnlyALossOfHealthFlashesAndOnlyItsOwnActor) {
    StartBattle();
    BattleActor& hurt = AddHero(BRAM, {2, 2});
    const BattleActor& twin = AddHero(BRAM, {3, 2});
    Settle();

    hurt.Property.Add(nullptr, hurt.Uid, EName::Hp, -1);
    EXPECT_EQ(Flash(hurt), 1);
    // Both heroes are of the same kind, so a flash here would mean that they share a material.
    EXPECT_EQ(Flash(twin), 0);
    Wait(0.25F);
    // Half the flash is left after 0.25 seconds. By 0.55 it is over, so the heal below is seen on
    // its own.
    EXPECT_NEAR(Flash(hurt), 0.5F, 0.01F);
    Wait(0.3F);
    hurt.Property.Add(nullptr, hurt.Uid, EName::Hp, 1);
    EXPECT_EQ(Flash(hurt), 0);
}

TEST_F(BattleViewsTest, AHeroMovesAttacksDiesAndIsBackForTheRest) {
    StartBattle();
    BattleActor& knight = AddHero(BRAM, {3, 3});
    AddHero(PIP, {1, 2});
    AddHero(WICK, {1, 4});
    const BattleActorView& view = ViewOf(knight);
    // Nothing has been settled yet, so the view has no HUD point, but it already faces the right
    // way.
    EXPECT_FALSE(view.HUDPoint());
    EXPECT_GT(view.GetNode().Forward().x, 0.99F) << "toward the gate of the waves";
    BattleManager::PushCommand(Battle::ImmediateFireCommand());

    WaitUntil([&] { return view.AnimName() == "move"; }, "a move");
    WaitUntil([&] { return view.AnimName().starts_with("attack"); }, "an attack");
    EXPECT_EQ(view.Anim()->StateName(), view.AnimName());
    EXPECT_EQ(view.GetNode().Position().x, knight.Position().X);
    EXPECT_LT(distance(view.GetNode().Forward(), Vec3(knight.Forward().X, 0, knight.Forward().Y)), 1e-2F);
    Wait(1.5F);
    Screenshot("field_fight");

    // Setting the health directly makes the death independent of how the fight goes. The four
    // steps give the battle time to act on it and the view time to follow.
    knight.Property.Set(nullptr, knight.Uid, EName::Hp, 0);
    Step(4);
    EXPECT_EQ(view.AnimName(), "death");
    EXPECT_FALSE(view.BodyCollider()->IsEnabled());

    Scene().Script->DelayRest();
    WaitUntil([] { return Scene().Script->IsResting(); }, "the rest");
    Step(4);
    // This is still the view from before the death: the rest brings the hero back in it.
    EXPECT_EQ(view.AnimName(), "idle");
    EXPECT_TRUE(view.BodyCollider()->IsEnabled());
}

TEST_F(BattleViewsTest, APlainObjectGetsAViewWithoutAModel) {
    StartBattle();
    auto& object = Scene().CreateObject<Battle::BattleObject>();
    Scene().AddObject(object);
    Settle();
    const BattleObjectView* const view = BattleManager::FindView(object.Uid.SelfUid);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNode().Parent(), &BattleManager::ObjectRoot());
    EXPECT_EQ(view->Loaded(), nullptr);
}

TEST_F(BattleViewsTest, AnEffectHasOneVisualWhichEndsWithIt) {
    StartBattle();
    // Writes the effect's table row in place to give it a visual, which has to happen before the
    // effect is added.
    Quarn::Config<EffectViewCfg>::GetRef(SOAKED) = {.Sid = SOAKED, .FXPath = PLAIN_VISUAL};
    BattleActor& knight = AddHero(BRAM, {2, 2});
    Settle();
    const Node& node = ViewOf(knight).GetNode();
    const int before = node.ChildCount();

    knight.Effect.AddConfigEffect(SOAKED, knight.Uid);
    // The second call adds a stack and no second visual.
    knight.Effect.AddConfigEffect(SOAKED, knight.Uid);
    Settle();
    EXPECT_EQ(node.ChildCount(), before + 1);
    knight.Effect.Remove(SOAKED);
    Step();
    EXPECT_EQ(node.ChildCount(), before);

    // This one is over before its visual has loaded.
    knight.Effect.AddConfigEffect(SOAKED, knight.Uid);
    knight.Effect.Remove(SOAKED);
    Settle();
    EXPECT_EQ(node.ChildCount(), before);
}

TEST_F(BattleViewsTest, AVisualWhoseOwnerIsGoneAppearsWhereThatStood) {
    StartBattle();
    const BattleActor& knight = AddHero(BRAM, {2, 2});
    const Vec3 place = ViewOf(knight).GetNode().Position();
    FXAsset::Create(PLAIN_VISUAL, ViewOf(knight));
    // A blank path makes nothing, which is why two calls give a count of 1 below.
    FXAsset::Create(" ", ViewOf(knight));
    BattleManager::SelfPlayer().RemoveFightingActor(0, true);
    Settle();
    ASSERT_EQ(BattleManager::EffectRoot().ChildCount(), 1);
    EXPECT_EQ(BattleManager::EffectRoot().Child(0).Position(), place);

    FXAsset::Create(PLAIN_VISUAL, ViewOf(AddHero(BRAM, {2, 2})));
    // The visual is still loading when the battle goes, so its load must not leave a node under
    // the root.
    BattleManager::Clear();
    Settle();
    EXPECT_EQ(BattleManager::EffectRoot().ChildCount(), 0);
}

TEST_F(BattleViewsTest, TheScriptsOfAVisualPlaceItAndEndIt) {
    StartBattle();
    BattleActor& knight = AddHero(BRAM, {2, 2});
    Settle();
    const BattleActorView& view = ViewOf(knight);
    Battle::BattleEffectScript* const effect = knight.Effect.AddConfigEffect(SOAKED, knight.Uid);

    auto& overhead = Attach<ToHudPointFXAsset>(knight);
    // Only the height follows the HUD point; x and z keep the 7 and 9 set on the next line.
    overhead.X = overhead.Z = false;
    overhead.GetNode().SetPosition({7, 0, 9});
    const auto& atChest = Attach<ToHitValueTipsPointFXAsset>(knight);
    const auto& leftBehind = Attach<DontFollowOwnerFXAsset>(knight);
    const Weak<DurationFXAsset> timed = &Attach<DurationFXAsset>(knight, effect);
    timed->Duration = 1;
    const Weak<EffectFXAsset> fading = &Attach<EffectFXAsset>(knight, effect);
    fading->DelayDestruction = 0.5F;
    auto& counter = Attach<StacksCountViewFXAsset>(knight, effect);
    counter.Label = &counter.GetNode().AddComponent<Platform::WorldText>();
    Step();

    EXPECT_LT(distance(overhead.GetNode().Position(), Vec3(7, view.HUDPoint()->y, 9)), 1e-4F);
    EXPECT_LT(distance(atChest.GetNode().Position(), *view.HitValueTipsPoint()), 1e-4F);
    EXPECT_EQ(leftBehind.GetNode().Parent(), &BattleManager::EffectRoot());
    EXPECT_LT(distance(leftBehind.GetNode().Position(), view.GetNode().Position()), 1e-4F);
    EXPECT_EQ(counter.Label->String(), "1");
    knight.Effect.AddConfigEffect(SOAKED, knight.Uid);
    Step();
    EXPECT_EQ(counter.Label->String(), "2");

    knight.Effect.Remove(SOAKED);
    // Counted from the removal of the effect: at 0.4 seconds both visuals are there, at 0.8 the
    // delay of 0.5 has ended one, and at 1.2 the duration of 1 has ended the other.
    Wait(0.4F);
    EXPECT_TRUE(fading);
    Wait(0.4F);
    EXPECT_TRUE(timed && !fading);
    Wait(0.4F);
    EXPECT_FALSE(timed);
}

} // namespace
} // namespace Testing
