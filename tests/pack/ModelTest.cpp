/*
 * Packs models and maps from short YAML sources into a temporary store, then checks the result.
 * Models are read back through a store reader to examine their geometry, bones and components,
 * while the map is rendered from above and judged by its pixels. Faulty sources must give an error
 * that names file, line and cause.
 */
#include <algorithm>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/InspectableEngineDictionary.h"
#include "engine/assets/StoreReader.h"
#include "platform/render/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/animation/AnimationController.h"
#include "platform/scene/Node.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/TempDirectory.h"
#include "tools/pack/Packer.h"
#include "tools/preview/Preview.h"

namespace Game {
namespace {

using namespace Platform;

class ModelTest : public testing::Test {
protected:
    ModelTest() { RegisterContentTypes(); }

    /// Answers the first error, or nothing.
    std::string PackOne(const std::string& path, const std::string& source) {
        mFolder.Write("content/" + path + ".yaml", source);
        const PackResult result = Pack({mFolder.PathOf("content"), StorePath()}, AllImporters());
        return result.Errors.empty() ? "" : result.Errors.front();
    }

    // Use the result only until the next call, which destroys the reader it came from.
    const Node& LoadModel(const std::string& source) {
        EXPECT_EQ(PackOne("a.model", source), "");
        mStore.reset();
        return mStore.emplace(StorePath()).TemplateAt("a.model");
    }

    static const Geometry& GeometryOf(const Node& node) {
        return node.FindComponentInTree<MeshRenderer>()->SharedMesh->GetGeometry();
    }

    std::string StorePath() const { return mFolder.PathOf("GameRes"); }

    Testing::TempDirectory mFolder;
    std::optional<Quarn::StoreReader> mStore;
};

/// Right only for a closed surface whose faces all point outward, wherever it lies.
float VolumeOf(const Geometry& geometry) {
    float volume = 0;
    for (size_t i = 0; i < geometry.Indices.size(); i += 3) {
        const auto corner = [&](size_t n) { return geometry.Vertices[geometry.Indices[i + n]]; };
        const Vec3 facing =
            glm::cross(corner(1).Position - corner(0).Position, corner(2).Position - corner(0).Position);
        // Checks that the winding agrees with the normal. Zero is allowed, as a triangle without
        // area has no direction.
        EXPECT_GE(glm::dot(facing, corner(0).Normal), 0);
        // Adds the signed volume of the tetrahedron between the origin and this triangle. For
        // corners (1,0,0), (0,1,0) and (0,0,1) facing is (1,1,1), which gives 1/6. Faces turned
        // towards the origin subtract, so only the inside remains.
        volume += glm::dot(corner(0).Position, facing) / 6;
    }
    return volume;
}

TEST_F(ModelTest, ShapesAreClosedAndFaceOutward) {
    // The volumes follow from geometry. A box of 2 * 3 * 2 tapered to a point keeps a third of 12,
    // which is 4. The mirrored box is doubled, set three times around and scaled by 2, which makes
    // 12; its negative scale must not turn the faces inward.
    const std::pair<std::string, float> cases[] = {
        {"box: [1, 2, 3]", 6},
        {"box: [2, 3, 2], taper: 0", 4},
        {"box: 2, bevel: 1", 4.0F / 3},
        {"box: 1, mirror: true, around: 3, scale: [-1, 1, 2]", 12},
        {"ball: [1, 2, 1], sides: 40, smooth: true", 8.28F},
        {"dome: 1, sides: 40", 2.07F},
        {"cone: [1, -3], sides: 4", 2},
        {"cylinder: [1, 3], sides: 4", 6},
        {"lathe: [[0, 1], [1, 0], [0, -1]], sides: 4", 4.0F / 3},
        {"ring: [2, 1], sides: 4", 4},
        {"tube: [[0, 0, 0, 1], [0, 0, 1, 1], [0, 0, 2, 1]], sides: 4", 4},
        {"slab: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 1", 3},
        {"blade: [[-1, -1], [1, -1], [1, 1], [-1, 1]], depth: 3", 4},
    };
    for (const auto& [part, volume] : cases) {
        SCOPED_TRACE(part);
        // A face in a plane through the origin adds nothing to the sum, so the offset makes faces
        // at the part's own zero count too.
        EXPECT_NEAR(VolumeOf(GeometryOf(LoadModel("creases: 0\nparts: {at: [3, 1, 2], " + part + "}"))), volume, 0.04F);
    }
}

TEST_F(ModelTest, AFigureHasWhatViewsLookForAndMirroredPartsRideTheTwinBone) {
    const Node& model = LoadModel(R"(
bones: {root: {}, armR: {parent: root, at: [1, 1, 0]}, handR: {parent: armR, at: [1, 0, 0], scale: 2}}
animations: {idle: {handL.roll: [0, 90]}, move: {}, attack: {}, attack-crit: {}, skill: {}, death: {}}
parts: {bone: handR, box: 0.5, at: [0.5, 0, 0], mirror: true})");
    const auto& names = model.GetComponent<Quarn::InspectableEngineDictionary>();
    EXPECT_EQ(names.Q<Material>("BodyMat"), model.Child(0).GetComponent<MeshRenderer>().SharedMaterial.get());
    EXPECT_TRUE(names.Q<BoxCollider>("Collider")->IsEnabled());
    EXPECT_EQ(names.Q<BoxCollider>("Collider")->GetNode().Layer(), 6);
    // The box reaches up to y 1.5: the hand is at 1, and half of 0.5 is doubled by its scale.
    EXPECT_GT(names.Q<Node>("HUDPoint")->Position().y, 1.5F);
    EXPECT_LT(names.Q<Node>("HitValueTipsPoint")->Position().y, 1.5F);

    const AnimationSet& set = *model.Child(0).GetComponent<AnimationController>().Animations;
    const int left = set.Rig.Find("handL");
    EXPECT_EQ(set.Rig.Bones[left].Parent, set.Rig.Find("armL"));
    EXPECT_EQ(set.Find("idle")->Sample(1)[left].Angles.z, 90);
    for (const Vertex& vertex : GeometryOf(model).Vertices) {
        EXPECT_EQ(vertex.Bone, vertex.Position.x < 0 ? left : set.Rig.Find("handR"));
        // The hand is at x 2 and scales by 2, so the box's centre is at 2 + 0.5 * 2 = 3 and its
        // faces are 0.5 to either side, at 2.5 and 3.5. The twin has the same distances below
        // zero.
        EXPECT_NEAR(std::abs(std::abs(vertex.Position.x) - 3), 0.5F, 0.001F);
    }
    EXPECT_FALSE(LoadModel("parts: {ball: 1}").GetComponent<BoxCollider>().IsEnabled()) << "a bullet cannot be picked";
}

TEST_F(ModelTest, AMistakeIsReportedWithItsLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"parts: {box: 1, colour: '#fff'}", "colour"},
        {"parts: {box: 1, ball: 1}", "exactly one shape"},
        {"parts: {box: 1, bone: wing}", "no bone 'wing'"},
        {"parts: {tube: [[0, 0, 0, 1]]}", "at least 2 points"},
        {"animations: {wave: {root.wobble: 1}}", "'wobble'"},
        {"animations: {wave: {y: [0.5: 1, 0.2: 0]}}", "rising times"},
        {"animations: {idle: {}}", "needs the animation 'move'"},
        {"material: {_Hat: 1}", "_Hat"},
    };
    for (const auto& [line, expected] : cases) {
        const std::string error = PackOne("a.model", "name: a\n" + line);
        EXPECT_NE(error.find("a.model.yaml:2: "), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

TEST_F(ModelTest, AMapsSceneryAndLampsAreBakedIntoTheGround) {
    ASSERT_EQ(PackOne("a.map", R"(
terrain: {area: [-8, -8, 8, 8], vary: 0, colors: "#999999"}
scenery: {box: [2, 0.2, 2], at: [0, 3, 0]}
lamps: {at: [-3, 0.5, 3], color: "#ff0000", range: 2}
children:
  - {name: sun, rotation: [45, 90, 0], Light: }
  - {name: camera, position: [0, 10, 0], rotation: [90, 0, 0], Camera: {FieldOfView: 90}})"),
              "");
    Quality::SetLevel(0);
    const Bitmap picture = RenderPreview({.StoreFolder = StorePath(), .Map = "a.map"});
    Quality::Reset();
    // From a height of 10, a 90 degree view shows 10 units of ground above and below the centre.
    // Those fill 360 pixels, so a unit is 36.
    const auto seenAt = [&](int x, int z) { return picture.At(640 + 36 * x, 360 - 36 * z); };
    // The sun shines along x at 45 degrees, so the slab at height 3 throws its shadow 3 units to
    // the side, onto x 3.
    EXPECT_LT(seenAt(3, 0).R, seenAt(-3, 0).R - 50);
    EXPECT_TRUE(Testing::IsNear(seenAt(-6, -6), seenAt(6, 6), 6));
    EXPECT_GT(seenAt(-3, 3).R, seenAt(-3, -3).R + 40);
    // The lamp is pure red, so it must leave blue as it is.
    EXPECT_NEAR(seenAt(-3, 3).B, seenAt(-3, -3).B, 6);
}

} // namespace
} // namespace Game
