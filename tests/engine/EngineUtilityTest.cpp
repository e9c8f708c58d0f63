/*
 * Checks the conversion between ground and scene coordinates, the extent of a camera's view, and
 * the clearing of a node's children.
 */
#include <gtest/gtest.h>

#include "engine/EngineQuarnHelperExtensionMethods.h"
#include "engine/EngineQuarnUtility.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"

namespace Quarn {
namespace {

using namespace Platform;

TEST(EngineUtilityTest, TheBattlefieldIsTheGround) {
    const Vec3 point = ToEngineVec3XZ({2, 3}, 0.5F);
    EXPECT_EQ(point, Vec3(2, 0.5F, 3));
    EXPECT_EQ(ToEngineVec2(ToFVec2XZ(point)), ToXZ(point));
}

TEST(EngineUtilityTest, AViewGrowsWithItsDistance) {
    // Half the height is 10 * tan(30 degrees) = 5.7735, and the aspect of 2 doubles it for the
    // width.
    const Vec2 half = EngineQuarnUtility::GetPerspectiveCameraHalfSize(60, 2, 10);
    EXPECT_NEAR(half.x, 11.547, 0.001);
    EXPECT_NEAR(half.y, 5.7735, 0.001);
}

TEST(EngineUtilityTest, ClearedChildrenAreHiddenAtOnceAndGoneAfterTheFrame) {
    Node& list = Scene::Root().AddChild("list");
    const Weak<Node> grandchild = &list.AddChild("row").AddChild("label");
    list.AddChild("hidden row").SetActive(false);
    EngineQuarnUtility::ClearChilds(list);
    // The label lies two levels down, so the hiding has to reach past the direct children.
    EXPECT_FALSE(grandchild->IsActive());
    FrameLoop::Step(0);
    EXPECT_EQ(list.ChildCount(), 0);
    EXPECT_TRUE(list.IsActiveInScene());
    FrameLoop::Reset();
}

} // namespace
} // namespace Quarn
