/*
 * Draws small scenes frame by frame and checks pixels, poses, ray hits and draw counts against
 * known values. The fixture supplies the camera, the window and the picture, and a change to the
 * scene shows in the picture after the next Step. The camera starts out looking down at the origin
 * from a distance of 10. Motions builds the animation set that the animation and damage tests
 * start from, anew at each call, so a test may add states to its own.
 */
#include <algorithm>

#include "platform/Files.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/animation/AnimationController.h"
#include "platform/render/effects/ParticleEmitter.h"
#include "platform/render/effects/Trail.h"
#include "platform/render/effects/WorldText.h"
#include "platform/storage/LoadContext.h"
#include "serialization/ByteStream.h"
#include "tests/support/WorldFixture.h"

namespace Platform {
namespace {

using Testing::IsNear;
using Render = Testing::WorldFixture;

constexpr Pixel BLACK{0, 0, 0};
constexpr Pixel WHITE{255, 255, 255};

/// A parent and its child, which pivots at x = 2.
AssetRef<AnimationSet> Motions() {
    auto set = std::make_shared<AnimationSet>();
    set->Rig.Bones = {{"root"}, {"arm", 0, {2, 0, 0}}};
    // A key's time is a fraction of the state's length: spin lasts 2 seconds, so 1.75 seconds in
    // it stands at 0.875 and 315 degrees.
    set->States = {{"spin", 2, true, {{0, EChannel::Yaw, {{0, 0}, {1, 360}}}}},
                   {"reach", 1, false, {{0, EChannel::X, {{0, 0}, {0.5F, 3}, {1, 3}}}}},
                   {"bend", 1, false, {{0, EChannel::Z, {{0, 1}}}, {1, EChannel::Yaw, {{0, 90}}}}}};
    return set;
}

TEST_F(Render, ScreenRaysPassThroughThePointsThatProjectThere) {
    EXPECT_NEAR(glm::distance(mCamera.WorldToScreenPoint({0, 0, 0}), Vec3(160, 90, 10)), 0, 0.01F);
    const Vec3 farRight = mCamera.WorldToScreenPoint({1, 0, 1});
    EXPECT_TRUE(farRight.x > 160 && farRight.y > 90);
    EXPECT_LT(mCamera.WorldToScreenPoint({0, 11, 0}).z, 0);

    mCamera.GetNode().SetLocalAngles({50, 20, 0});
    const Vec3 place(2, 1, 7);
    const Ray ray = mCamera.ScreenPointToRay(mCamera.WorldToScreenPoint(place));
    EXPECT_NEAR(glm::distance(ray.At(glm::distance(ray.Origin, place)), place), 0, 0.001F);

    // A narrower window keeps what was at the sides.
    mCamera.NarrowestAspect = 16.0F / 9;
    // Compared as a share of the width, since the new window changes the pixel count as well as
    // the aspect. At 4:3, below the 16:9 set above, the horizontal view stays that of 16:9.
    const float across = mCamera.WorldToScreenPoint(place).x / 320;
    mWindow.Resize({400, 300});
    EXPECT_NEAR(mCamera.WorldToScreenPoint(place).x / 400, across, 0.001F);
}

TEST_F(Render, ARayFindsTheNearestRunningBoxOnItsLayers) {
    auto& ground = AddNode({0, -0.5F, 0}).AddComponent<BoxCollider>();
    ground.Size = {20, 1, 20};
    ground.GetNode().SetLayer(7);
    auto& beam = AddNode({0, 2, 0}).AddComponent<BoxCollider>();
    beam.GetNode().SetLayer(6);
    // Turned by 90 degrees, the side of 6 lies along z from -3 to 3, while x reaches half a unit
    // either way. A ray at z = 2.5 therefore meets the beam, and one at x = 2.5 passes it and
    // reaches the ground.
    beam.GetNode().SetLocalScale({6, 2, 1});
    beam.GetNode().SetLocalAngles({0, 90, 0});
    const Ray down{{0, 10, 2.5F}, {0, -1, 0}};

    // The mask has one bit per layer: 64 is layer 6, 128 is layer 7 and 192 is both.
    EXPECT_EQ(CastRay(down, 192)->Collider, &beam);
    EXPECT_NEAR(CastRay(down, 192)->Distance, 7, 0.001F);
    EXPECT_NEAR(glm::distance(CastRay(down, 128)->Point, Vec3(0, 0, 2.5F)), 0, 0.001F);
    EXPECT_EQ(CastRay({{2.5F, 10, 0}, {0, -1, 0}}, 192)->Collider, &ground);
    EXPECT_FALSE(CastRay({{0, 10, 0}, {0, 1, 0}}, 192));
    beam.SetEnabled(false);
    EXPECT_FALSE(CastRay(down, 64));
    beam.SetEnabled(true);
    beam.GetNode().SetLocalScale(Vec3(0));
    EXPECT_FALSE(CastRay(down, 64));
}

TEST_F(Render, MaterialKindsMeetTheBackgroundInTheirOwnWays) {
    // Red at half alpha adds 128 of red in both cases. Transparent also dims the blue behind it to
    // 128, while additive leaves it at 255.
    const std::pair<EMaterialKind, Pixel> cases[] = {{EMaterialKind::Transparent, {128, 0, 128}},
                                                     {EMaterialKind::Additive, {128, 0, 255}}};
    AddSquare(AddNode(), 4, EMaterialKind::Unlit).Tint = {0, 0, 1};
    // In the very plane of the ground, as a grid or a mark lies.
    MeshRenderer& square = AddSquare(AddNode(), 2);
    square.SharedMaterial->SetColor(Material::COLOR, {1, 0, 0, 0.5F});
    for (const auto& [kind, expected] : cases) {
        square.SharedMaterial->Kind = kind;
        Step();
        EXPECT_TRUE(IsNear(SeenAt({0, 0, 0}), expected));
        EXPECT_TRUE(IsNear(SeenAt({1.5F, 0, 0}), {0, 0, 255}));
    }
}

TEST_F(Render, AHitFlashOnAnOwnMaterialShowsOnNoOtherFigure) {
    MeshRenderer& struck = AddSquare(AddNode({-2, 0, 0}), 2);
    struck.Tint = {0.2F, 0.2F, 0.2F};
    AddSquare(AddNode({2, 0, 0}), 2).SharedMaterial = struck.SharedMaterial;
    Step();
    const Pixel calm = SeenAt({2, 0, 0});
    ASSERT_LT(SeenAt({-2, 0, 0}).R, 80);

    // The first call gives the renderer a material of its own and later calls return the same one,
    // so the 1 written here can be read back below. Writing to SharedMaterial would light up both
    // squares.
    struck.OwnMaterial()->SetFloat(PropertyId("_Hit"), 1);
    Step();
    EXPECT_GT(SeenAt({-2, 0, 0}).R, 180);
    EXPECT_EQ(SeenAt({2, 0, 0}), calm);
    EXPECT_EQ(struck.OwnMaterial()->GetFloat(Material::HIT), 1);
    EXPECT_THROW(struck.OwnMaterial()->SetFloat(PropertyId("_Hat"), 1), Quarn::KeyNotFoundError);
}

TEST_F(Render, ShadowsFallAwayFromTheLightAndCostADrawOnlyWhereTheQualityHasThem) {
    // Yaw 90 points the light towards +x and pitch 45 tilts it down, so a roof 2 above the ground
    // throws its shadow 2 further along x, onto {2, 0, 0}. The point at -2 stays lit and serves as
    // the measure.
    AddNode().AddComponent<Light>().GetNode().SetLocalAngles({45, 90, 0});
    AddSquare(AddNode(), 12).CastsShadows = false;
    MeshRenderer& roof = AddSquare(AddNode({0, 2, 0}), 1);
    const auto darkening = [&] {
        Step();
        return SeenAt({-2, 0, 0}).R - SeenAt({2, 0, 0}).R;
    };
    for (const int level : {2, 1}) {
        Quality::SetLevel(level);
        EXPECT_GT(darkening(), 60);
        // Ground, roof and the roof's shadow make three draws; the ground casts none.
        EXPECT_EQ(DrawCalls(), 3);
        EXPECT_TRUE(IsNear(SeenAt({0, 2, 0}), SeenAt({-2, 0, 0}))) << "the roof must not shadow itself";
    }
    roof.CastsShadows = false;
    EXPECT_EQ(darkening(), 0);
    roof.CastsShadows = true;
    Quality::SetLevel(-5);
    EXPECT_EQ(darkening(), 0);
    EXPECT_EQ(DrawCalls(), 2);
}

TEST_F(Render, StatesLoopOrHoldAndCrossFadeAtTheirSpeed) {
    auto controller = std::make_unique<AnimationController>();
    controller->Animations = Motions();
    auto& player = static_cast<AnimationController&>(AddNode().AddComponent(std::move(controller)));
    AddSquare(player.GetNode(), 1, EMaterialKind::Unlit);
    const auto run = [&](int quarterSeconds) {
        for (int i = 0; i < quarterSeconds; ++i) {
            Step(0.25F);
        }
        return player.CurrentPose().front();
    };
    // No state was asked for, so the first of the set plays: 3.75 seconds are one round of 2 and
    // 1.75 more.
    EXPECT_NEAR(run(15).Angles.y, 315, 0.01F) << "a spin keeps an even pace through its seam";

    EXPECT_FALSE(player.Play("fly"));
    player.Speed = 0.5F;
    player.CrossFade("reach", 0.25F);
    // Speed slows the fade too: this step counts as 0.125 of 0.25 seconds, which is half. The old
    // pose stays at 315 degrees, or -45, and halfway from there to 0 is -22.5. Blending the plain
    // numbers would give 157.5.
    EXPECT_NEAR(run(1).Angles.y, -22.5F, 0.01F) << "half faded, the short way round";
    EXPECT_EQ(run(5).Offset.x, 3) << "no overshoot between equal keys";
    // 14 quarters at half speed are 1.75 seconds, past the end of a state of 1 second that does
    // not loop, so its last key holds.
    EXPECT_EQ(run(8).Offset.x, 3);
    EXPECT_TRUE(IsNear(SeenAt({3, 0, 0}), WHITE));
    EXPECT_TRUE(IsNear(SeenAt({0, 0, 0}), BLACK));

    Node& tip = player.GetNode().AddChild("tip");
    tip.SetLocalPosition({3, 0, 0});
    tip.AddComponent<BoneAnchor>().BoneName = "arm";
    player.Play("bend");
    run(2);
    // The tip lies 1 beyond the arm's pivot along x. The yaw of 90 degrees turns that towards -z,
    // and the root's offset of 1 along z cancels it, which leaves the pivot's own place.
    EXPECT_NEAR(glm::distance(tip.Position(), Vec3(2, 0, 0)), 0, 0.001F);
}

TEST_F(Render, TheBlobUnderAFigureShrinksAwayWithIt) {
    Quality::SetLevel(0);
    mCamera.Background = Colors::WHITE;
    auto controller = std::make_unique<AnimationController>();
    controller->Animations = Motions();
    controller->Animations->States.push_back({"vanish", 1, false, {{0, EChannel::Height, {{0, 0}}}}});
    auto& figure = static_cast<AnimationController&>(AddNode().AddComponent(std::move(controller)));
    // The one triangle uses a corner twice and covers no pixel, so the darkening below can come
    // from the blob alone.
    const Geometry pole{.Vertices = {{.Position = {0, 0, 0}}, {.Position = {0, 2, 0}}}, .Indices = {0, 1, 1}};
    AddSquare(figure.GetNode(), 1).SharedMesh = std::make_shared<Mesh>(pole);
    Step();
    EXPECT_LT(SeenAt({0, 0, 0}).R, 160);

    figure.Play("vanish");
    Step();
    EXPECT_TRUE(IsNear(SeenAt({0, 0, 0}), WHITE));
}

TEST_F(Render, ParticlesAndTrailsAreOneDrawAndDieAway) {
    auto& burst = AddNode({-3, 0, 0}).AddComponent<ParticleEmitter>();
    burst.Shape = EParticleShape::Disc;
    burst.Colors = {Colors::RED};
    burst.Burst = 20;
    burst.Size = {1, 1};
    burst.Velocity = {0, 0, 4};
    auto& stream = AddNode({3, 0, 0}).AddComponent<ParticleEmitter>();
    stream.Rate = 40;
    stream.Duration = 0.5F;
    auto& trail = AddNode().AddComponent<Trail>();
    trail.Life = 1;
    trail.Width = 1;
    const auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            trail.GetNode().SetPosition(trail.GetNode().Position() + Vec3(0, 0, 0.5F));
            Step(0.125F);
        }
    };
    run(5);
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_EQ(burst.ParticleCount(), 20U);
    // 40 a second for a Duration of 0.5 make 20; the fifth frame lies past the end and adds none.
    EXPECT_EQ(stream.ParticleCount(), 20U);
    EXPECT_TRUE(IsNear(SeenAt({-3, 0, 2}), {255, 0, 0}));
    EXPECT_TRUE(IsNear(SeenAt({-3, 0, 0}), BLACK));
    // The trail passed z = 2 in the fourth frame, at 0.5 seconds. After ten more frames, at 1.875,
    // that stretch has outlived its Life of 1.
    EXPECT_GT(SeenAt({0, 0, 2}).G, 128);
    run(10);
    EXPECT_EQ(burst.ParticleCount() + stream.ParticleCount(), 0U);
    EXPECT_TRUE(IsNear(SeenAt({0, 0, 2}), BLACK));
}

TEST_F(Render, WorldTextShowsThroughMeshesUprightAndFollowsItsString) {
    AddSquare(AddNode({0, 1, 0}), 12, EMaterialKind::Unlit).Tint = Colors::BLACK;
    auto& label = AddNode().AddComponent<WorldText>();
    label.Font = std::make_shared<Font>(Files::Read("/usr/share/fonts/truetype/lato/Lato-Black.ttf"));
    label.Size = 4;
    // Pixels lie row by row, 320 to a row. The bar of a T fills the upper half and that of an L
    // the lower, so text on its head would swap the results.
    const auto whiteIn = [&](int firstRow, int rows) {
        return std::ranges::count_if(mPicture.Pixels().subspan(firstRow * 320, rows * 320),
                                     [](Pixel p) { return p.R > 200; });
    };
    label.SetString("T");
    Step();
    EXPECT_GT(whiteIn(0, 90), whiteIn(90, 90));
    label.SetString("L");
    Step();
    EXPECT_LT(whiteIn(0, 90), whiteIn(90, 90));
}

TEST(RenderAssets, DamagedMeshesAndAnimationsAreRefused) {
    LoadContext context;
    const std::vector<Vertex> corners(3);
    // In turn: an index past the three corners, an index count that is no multiple of three, a
    // bone one past the last allowed, and a position that is not a number.
    for (const Geometry& damaged :
         {Geometry{corners, {0, 1, 3}}, Geometry{corners, {0, 1}}, Geometry{{Vertex{.Bone = MAX_BONES}}, {0, 0, 0}},
          Geometry{{Vertex{.Position = {0, NAN, 0}}}, {0, 0, 0}}}) {
        Quarn::ByteStream payload;
        Mesh::Store(payload, damaged);
        payload.Position = 0;
        EXPECT_THROW(Mesh::Load(payload, context), Quarn::FormatError);
    }

    // Whatever one wrong byte makes of a set, it is refused or it plays without touching foreign memory.
    Quarn::ByteStream stored;
    Motions()->Store(stored);
    for (int32_t i = 0; i < stored.Length; ++i) {
        std::vector<uint8_t> bytes = stored.ToArray();
        bytes[i] ^= 0x7F;
        try {
            Quarn::ByteStream payload(bytes);
            // A refusal must be a Quarn::Error. A std::bad_alloc from a damaged count, for
            // example, would escape the catch and fail the test.
            const AssetRef<AnimationSet> set = AnimationSet::Load(payload, context);
            std::vector<Mat4> matrices(set->Rig.Bones.size());
            for (const AnimationState& state : set->States) {
                // Place writes one matrix per bone, so a set that was accepted must hold no bone
                // or parent index outside its own rig.
                set->Rig.Place(state.Sample(0.3F), Mat4(1), matrices);
            }
        } catch (const Quarn::Error&) {
        }
    }
}

} // namespace
} // namespace Platform
