#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PlatformTypes.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/elements/Image.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Player.h"
#include "tests/support/TestFont.h"

namespace Testing {

/// A scene with a running canvas, in which a unit is a pixel unless a window of another size is opened. A logged error
/// fails the test.
class CanvasFixture : public testing::Test {
protected:
    CanvasFixture() {
        Platform::RegisterPlatformTypes();
        Top.AddComponent<Platform::Canvas>().DefaultFont = TestFont();
    }

    ~CanvasFixture() override {
        Platform::FrameLoop::Reset();
        Platform::Input::Reset();
        EXPECT_EQ(Log.Errors(), std::vector<std::string>());
    }

    /// A rectangle with its bottom left corner at `corner` of the parent.
    static Platform::Node& AddBox(Platform::Node& parent, Platform::Vec2 corner, Platform::Vec2 size,
                                  std::string name = "box") {
        Platform::Node& node = parent.AddChild(std::move(name));
        Platform::Rect& rect = Platform::Rect::Of(node);
        rect.At.Share = {0, 0};
        rect.Pos = corner;
        rect.SetSize(size);
        return node;
    }

    /// The same with a plain image, which catches the pointer.
    static Platform::Node& AddPlate(Platform::Node& parent, Platform::Vec2 corner, Platform::Vec2 size,
                                    Platform::Color color = Platform::Colors::WHITE) {
        Platform::Node& node = AddBox(parent, corner, size);
        node.AddComponent<Platform::Image>().SetColor(color);
        return node;
    }

    LogCapture Log;
    Platform::Node& Top = Platform::Scene::Root().AddChild("canvas");
};

} // namespace Testing
