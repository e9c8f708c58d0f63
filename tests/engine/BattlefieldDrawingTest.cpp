/*
 * Draws small scenes and checks the picture, reading colours at places in the world and counting
 * draw calls. `WorldFixture` provides the camera, the nodes and the frames. The tests cover the
 * tiles of a hex map, the baked light of a map together with the batching of its static meshes,
 * and components that move decorations. Colours are compared with `IsNear`, since rendering may
 * round them.
 */
#include "engine/HexMapRenderer.h"
#include "engine/scenery/Decorations.h"
#include "engine/scenery/DynamicLightmap.h"
#include "tests/support/WorldFixture.h"

namespace Quarn {
namespace {

using namespace Platform;
using Testing::IsNear;
using BattlefieldDrawing = Testing::WorldFixture;

/// Two texels: one colour toward -x and one toward +x.
AssetRef<Texture> Halves(Pixel left, Pixel right) {
    Bitmap bitmap(2, 1, left);
    bitmap.At(1, 0) = right;
    return std::make_shared<Texture>(bitmap, TextureOptions{.HasMipmaps = false});
}

TEST_F(BattlefieldDrawing, TilesAreOneDrawInTheirOwnColoursForOneFrame) {
    HexMap map;
    map.SetSize(7, 7);
    HexMapRenderer tiles(std::make_shared<Material>());
    tiles.TileMaterial->Kind = EMaterialKind::Transparent;
    tiles.SetMap(&map).Refresh(&AddNode({-3, 0, -3}));
    ASSERT_EQ(tiles.Matrices.size(), 49U);
    // Index 8 in rows of seven is column 1 of row 1, the tile {1, 1} coloured below. The -3 on
    // both axes comes from the node that the tiles are laid out from.
    const Vec3 eighth(2.07846F - 3, 0, 1.2F - 3);
    EXPECT_NEAR(glm::distance(Vec3(tiles.Matrices[8][3]), eighth), 0, 0.0001F);

    const auto show = [&](Camera* camera = nullptr) {
        // Queues the tiles for one frame, so it must come before the world is drawn. The later
        // `Step` without it has no draw call at all.
        tiles.Draw(camera);
        WorldRenderer::Draw();
        mPicture = Graphics::Screenshot();
        return SeenAt(eighth + Vec3(0, 0, 0.7F));
    };
    tiles.SetColor({1, 1}, Colors::GREEN);
    EXPECT_TRUE(IsNear(show(), {0, 255, 0}));
    // 0.8 to the side lies on the next tile, which keeps its white although both are in the same
    // draw call.
    EXPECT_TRUE(IsNear(SeenAt(eighth + Vec3(0.8F, 0, 0)), {255, 255, 255}));
    EXPECT_EQ(DrawCalls(), 1);
    EXPECT_THROW(tiles.SetColor({7, 0}, Colors::RED), IndexError);
    Step();
    EXPECT_EQ(DrawCalls(), 0);

    // Tiles drawn for one camera stay out of the picture of another, so the main camera sees black
    // here and white once it is named itself.
    Node elsewhere("elsewhere");
    EXPECT_TRUE(IsNear(show(&elsewhere.AddComponent<Camera>()), {0, 0, 0}));
    tiles.ResetColor();
    EXPECT_TRUE(IsNear(show(&mCamera), {255, 255, 255}));

    tiles.SetColor({1, 1}, Colors::RED);
    // Without a map there is nothing to colour, and the reset must cope with that.
    tiles.SetMap(nullptr).ResetColor();
    EXPECT_TRUE(IsNear(show(), {0, 0, 0}));
    tiles.SetMap(&map).Refresh(&AddNode({-3, 0, -3}));
    EXPECT_TRUE(IsNear(show(), {255, 255, 255})) << "a new battle starts without the last one's colours";
}

TEST_F(BattlefieldDrawing, AMapBringsItsBakedLightAndBatchesItsStaticMeshes) {
    Quality::SetLevel(1);
    Node& map = AddNode({0, 0, 1});
    auto& light = map.AddChild("sun").AddComponent<Light>();
    light.GetNode().SetLocalAngles({90, 0, 0});
    light.SunColor = {0.4F, 0, 0};
    light.SkyColor = {0, 0.4F, 0};
    auto& lighting = map.AddComponent<DynamicLightmap>();
    lighting.RealtimeLight = &light;
    lighting.LightBakeData = {0, 0, 0, 0, /* channel */ 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, /* baked */ 1, 0, 0, 0};
    lighting.LightmapTextures = {
        {Halves({0, 64, 0, 255}, {0, 255, 0, 255}), Halves({0, 255, 0, 255}, {255, 0, 0, 255})}};
    const auto material = std::make_shared<Material>();
    for (const float x : {-3.0F, 3.0F}) {
        MeshRenderer& ground = AddSquare(map.AddChild("ground"), 2);
        ground.GetNode().SetLocalPosition({x, 0, 0});
        ground.SharedMaterial = material;
        ground.IsStatic = true;
        lighting.LightmapRendererDatas.push_back({&ground, 0, {0.125F, 0.125F, 0.5F, 0.5F}});
    }
    // The first frame draws the two grounds one by one and the second as one batch. The colours
    // must not change between them.
    for (const int draws : {2, 1}) {
        Step();
        EXPECT_EQ(DrawCalls(), draws);
        // The red is the sun's 0.4 × 255 = 102 and falls on the left ground alone. The green comes
        // from the lightmap's 64 and 255, both times 0.8, which gives 51 and 204.
        EXPECT_TRUE(IsNear(SeenAt({-3, 0, 1.5F}), {102, 51, 0}));
        EXPECT_TRUE(IsNear(SeenAt({3, 0, 1.5F}), {0, 204, 0}));
    }
    // Encoding the light's baking again gives the same bytes, so the component has read them into
    // the light without loss.
    EXPECT_EQ(DynamicLightmap::EncodeBaking(light.Baking), lighting.LightBakeData);

    Node& next = AddNode();
    auto& nextLighting = next.AddComponent<DynamicLightmap>();
    nextLighting.RealtimeLight = &next.AddComponent<Light>();
    nextLighting.LightBakeData = lighting.LightBakeData;
    nextLighting.LightmapTextures = lighting.LightmapTextures;
    // The next map is already set up when this one ends. Its light must survive that and go when
    // its own node is destroyed.
    map.Destroy();
    Step();
    EXPECT_NE(LightMaps::Find(0), nullptr) << "the map that ends must leave its successor's light alone";
    next.DestroyNow();
    EXPECT_EQ(LightMaps::Find(0), nullptr);
}

TEST_F(BattlefieldDrawing, DecorationsTurnSwingAndScroll) {
    Node& wheel = AddNode();
    wheel.SetLocalAngles({0, 90, 0});
    // 60 degrees a second for six steps of 0.25 seconds make 90. The wheel faces along x, and a
    // turn about the world's x axis would leave it so; facing straight down shows that it turns
    // about its own axis.
    wheel.AddComponent<AutoRotary>().vector = {60, 0, 0};
    Node& boat = AddNode({5, 0, 0});
    boat.AddComponent<Rulemovement>().y_length = 0;
    MeshRenderer& water = AddSquare(AddNode(), 4, EMaterialKind::Unlit);
    const AssetRef<Material> shared = water.SharedMaterial;
    shared->SetTexture(Material::MAIN_TEXTURE, Halves({255, 0, 0, 255}, {0, 0, 255, 255}));
    auto& scroll = water.GetNode().AddComponent<UVScroll>();
    scroll.SpeedX = 0.5F;
    scroll.Direction = -1;

    std::vector<float> boatPlaces;
    for (int i = 0; i < 6; ++i) {
        Step(0.25F);
        // Adds the height to x, so any rise or fall would spoil the exact numbers expected below.
        // The boat moves one unit a second and turns back at 6.
        boatPlaces.push_back(boat.Position().x + boat.Position().y);
    }
    EXPECT_EQ(boatPlaces, (std::vector<float>{5.25F, 5.5F, 5.75F, 6, 5.75F, 5.5F}));
    EXPECT_NEAR(wheel.Forward().y, -1, 0.001F);
    // The scroll is 0.5 × 1.5 seconds × -1 = -0.75 of the texture's width. This spot lies at 0.875
    // across the water, in the blue half, and now shows 0.125, in the red one.
    EXPECT_TRUE(IsNear(SeenAt({1.5F, 0, 0}), {255, 0, 0}));
    // The scroll must move the texture of this one mesh and leave the material it shares with
    // others as it was.
    EXPECT_EQ(shared->GetTextureOffset(Material::MAIN_TEXTURE), Vec2(0));
}

} // namespace
} // namespace Quarn
