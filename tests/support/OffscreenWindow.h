#pragma once

#include <cstdlib>
#include <string>

#include <SDL_filesystem.h>
#include <gtest/gtest.h>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Quality.h"
#include "platform/graphics/Window.h"

namespace Testing {

/// A real window that needs no display, for tests that look at pixels. It fails the test if the device refused a call.
class OffscreenWindow : public Platform::Window {
public:
    explicit OffscreenWindow(glm::ivec2 size = {320, 180}) : Window({.Size = size, .IsOffscreen = true}) {
        Platform::Graphics::BeginFrame();
    }

    ~OffscreenWindow() {
        EXPECT_NO_THROW(Platform::Graphics::CheckErrors());
        Platform::Quality::Reset();
    }

    /// What has been drawn, also kept as build/screens/<name>.png for a person to look at.
    static Platform::Bitmap Capture(const std::string& name) {
        Platform::Bitmap bitmap = Platform::Graphics::Screenshot();
        char* programFolder = SDL_GetBasePath();
        const std::string path = std::string(programFolder) + "../../screens/" + name + ".png";
        SDL_free(programFolder);
        bitmap.SavePng(path);
        return bitmap;
    }
};

/// Compares red, green and blue, allowing for the rounding in which devices differ.
inline testing::AssertionResult IsNear(Platform::Pixel actual, Platform::Pixel expected, int tolerance = 3) {
    if (std::abs(actual.R - expected.R) <= tolerance && std::abs(actual.G - expected.G) <= tolerance &&
        std::abs(actual.B - expected.B) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the pixel is (" << +actual.R << ", " << +actual.G << ", " << +actual.B
                                       << ")";
}

} // namespace Testing
