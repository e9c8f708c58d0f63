/*
 * Renders a small scene into an offscreen window so that tests can check pixels and draw calls. A
 * test adds nodes and squares, calls Step to run a frame and keep its screenshot, and then asks
 * SeenAt for the pixel at a world position. SeenAt looks into the picture of the latest Step, so a
 * change to the scene shows only after another one.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenWindow.h"

namespace Testing {

/// An empty, black world that a camera looks straight down on from 10 units above the origin, with +z up the screen.
class WorldFixture : public testing::Test {
protected:
    WorldFixture() {
        Platform::WorldRenderer::Install();
        mCamera.Background = Platform::Colors::BLACK;
        mCamera.GetNode().SetLocalAngles({90, 0, 0});
    }

    ~WorldFixture() override {
        // Errors in the captured log fail the test even when its own checks passed.
        EXPECT_EQ(mLog.Errors(), std::vector<std::string>());
        Platform::FrameLoop::Reset();
    }

    static Platform::Node& AddNode(Platform::Vec3 position = {}) {
        Platform::Node& node = Platform::Scene::Root().AddChild("node");
        node.SetLocalPosition(position);
        return node;
    }

    /// A white square that faces up.
    static Platform::MeshRenderer& AddSquare(Platform::Node& node, float side,
                                             Platform::EMaterialKind kind = Platform::EMaterialKind::Lit) {
        Platform::Geometry square{.Indices = {0, 1, 2, 0, 2, 3}};
        for (const Platform::Vec2 uv : {Platform::Vec2(0, 1), {0, 0}, {1, 0}, {1, 1}}) {
            // The square lies in the plane y = 0, centred on its node. With side 2, the uv (0, 1)
            // gives (-0.5, 0, -0.5) * 2 = (-1, 0, -1); v = 0 is the +z edge, which is the upper
            // one on the screen.
            square.Vertices.push_back({.Position = Platform::Vec3(uv.x - 0.5F, 0, 0.5F - uv.y) * side, .Uv = uv});
        }
        auto& renderer = node.AddComponent<Platform::MeshRenderer>();
        renderer.SharedMesh = std::make_shared<Platform::Mesh>(square);
        renderer.SharedMaterial = std::make_shared<Platform::Material>();
        renderer.SharedMaterial->Kind = kind;
        return renderer;
    }

    /// Runs one frame and keeps its picture.
    void Step(float seconds = 0.01F) {
        Platform::FrameLoop::Step(seconds);
        mPicture = Platform::Graphics::Screenshot();
    }

    Platform::Pixel SeenAt(Platform::Vec3 place) const {
        const glm::ivec2 point(mCamera.WorldToScreenPoint(place));
        // Screen points and picture rows count from opposite ends: in a picture 100 high, y = 0 is
        // row 99.
        return mPicture.At(point.x, mPicture.Height() - 1 - point.y);
    }

    static int DrawCalls() { return Platform::Graphics::Statistics().DrawCalls; }

    // Declared first, so that it exists before the window and the camera are made and outlives
    // both.
    LogCapture mLog;
    OffscreenWindow mWindow;
    Platform::Camera& mCamera = AddNode({0, 10, 0}).AddComponent<Platform::Camera>();
    Platform::Bitmap mPicture;
};

} // namespace Testing
