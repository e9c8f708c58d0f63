/*
 * Draws textures in an offscreen window and compares pixels of the screenshot with the picture
 * that went in. Pictures pass through Stored and LoadTexture, as in a pack and a later load, and
 * Backdrop stretches the texture over the window. Other tests feed damaged data to the readers,
 * check where a window is placed, and run a child process to see what happens without a display.
 */
#include <array>
#include <cstdio>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "platform/graphics/GeometryBuffer.h"
#include "platform/graphics/Shader.h"
#include "platform/graphics/Texture.h"
#include "platform/storage/LoadContext.h"
#include "serialization/ByteStream.h"
#include "tests/support/OffscreenWindow.h"

namespace Platform {
namespace {

using Testing::IsNear;
using Testing::OffscreenWindow;

constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel BLACK{0, 0, 0, 255};

/// Stretches a texture over the whole window.
class Backdrop {
public:
    Bitmap Show(const Texture& texture) {
        Graphics::BeginFrame();
        // The shader passes the texture's color on unchanged, so the texture must hold colors
        // already multiplied by their alpha.
        Graphics::Apply({.Blend = EBlend::Premultiplied});
        mShader.Use();
        texture.Bind();
        // Two triangles, 0-1-2 and 0-2-3, share the diagonal of the square.
        mQuad.Upload(std::vector<glm::vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, std::array{0u, 1u, 2u, 0u, 2u, 3u});
        mQuad.Draw();
        return Graphics::Screenshot();
    }

private:
    // The corners serve as both texture coordinates and positions. Doubling and shifting maps 0..1
    // to -1..1, and y is turned round so that v = 0, the picture's first row, is at the top.
    Shader mShader{R"(layout(location = 0) in vec2 aUv; out vec2 vUv;
                      void main() { vUv = aUv; gl_Position = vec4(aUv.x * 2. - 1., 1. - aUv.y * 2., 0., 1.); })",
                   R"(uniform sampler2D uMap; in vec2 vUv; out vec4 oColor;
                      void main() { oColor = texture(uMap, vUv); })"};
    GeometryBuffer mQuad{{sizeof(glm::vec2), {{0, 2}}}};
};

// Reads the texture from bytes in memory, without a store or a window.
AssetRef<Texture> LoadTexture(std::span<const uint8_t> bytes) {
    Quarn::ByteStream payload(bytes);
    LoadContext context;
    return Texture::Load(payload, context);
}

std::vector<uint8_t> Stored(const Bitmap& picture) {
    Quarn::ByteStream payload;
    Texture::Store(payload, picture);
    return payload.ToArray();
}

// Texture and backdrop are made before any window exists and are used in two windows in turn, so
// whatever they keep on the device must be created on first use and again for the second window.
TEST(Graphics, AStoredPictureIsDrawnUprightAndSurvivesResizingAndANewWindow) {
    Bitmap picture(2, 2);
    picture.At(0, 0) = RED;
    // Green at alpha 128 over black must come out as 255 * 128 / 255 = 128.
    picture.At(1, 1) = {0, 255, 0, 128};
    const AssetRef<Texture> texture = LoadTexture(Stored(Bitmap::Decode(picture.EncodePng())));
    Backdrop backdrop;
    for (int round = 0; round < 2; ++round) {
        OffscreenWindow window;
        for (const glm::ivec2 size : {glm::ivec2(64, 32), glm::ivec2(500, 300)}) {
            window.Resize(size);
            const Bitmap shot = backdrop.Show(*texture);
            ASSERT_EQ(shot.Width(), size.x);
            EXPECT_TRUE(IsNear(shot.At(0, 0), RED));
            // The top right corner is empty in the picture. Together with red at the top left,
            // this shows that it is neither mirrored nor upside down.
            EXPECT_TRUE(IsNear(shot.At(size.x - 1, 0), BLACK));
            EXPECT_TRUE(IsNear(shot.At(size.x - 1, size.y - 1), {0, 128, 0}));
            EXPECT_EQ(Graphics::Statistics().DrawCalls, 1);
        }
    }
}

TEST(Graphics, EveryRowOfATallStoredPictureArrives) {
    constexpr int HEIGHT = 75;
    Bitmap picture(1, HEIGHT);
    for (int row = 0; row < HEIGHT; ++row) {
        // Each row has its own red; the last is 3 * 74 = 222, which still fits a byte.
        picture.At(0, row) = {static_cast<uint8_t>(3 * row), 0, 0, 255};
    }
    // The window is as high as the picture, so each picture row covers exactly one row of the
    // screenshot.
    OffscreenWindow window({3, HEIGHT});
    const Bitmap shot = Backdrop().Show(*LoadTexture(Stored(picture)));
    for (int row = 0; row < HEIGHT; ++row) {
        EXPECT_TRUE(IsNear(shot.At(1, row), picture.At(0, row))) << row;
    }
}

TEST(Graphics, WritesReachATextureThatIsAlreadyOnTheDevice) {
    OffscreenWindow window({3, 3});
    Texture texture(glm::ivec2(3, 3));
    Backdrop backdrop;
    // The first drawing brings the texture to the device, so the writes below have to update it
    // there.
    backdrop.Show(texture);
    texture.Write({2, 2}, {1, 1}, std::array<uint8_t, 1>{255});
    // Two separate areas are written before the next drawing. Both must arrive, and the pixel at
    // (1, 1), in neither of them, must stay black.
    texture.Write({0, 0}, {2, 1}, std::array<uint8_t, 2>{0, 100});
    const Bitmap shot = backdrop.Show(texture);
    EXPECT_TRUE(IsNear(shot.At(2, 2), RED));
    EXPECT_TRUE(IsNear(shot.At(1, 0), {100, 0, 0}));
    EXPECT_TRUE(IsNear(shot.At(1, 1), BLACK));
    // Starting at x = 2, two pixels would reach x = 3, outside a texture of width 3.
    EXPECT_THROW(texture.Write({2, 2}, {2, 1}, std::array<uint8_t, 2>{}), Quarn::IndexError);
}

TEST(Graphics, DamagedAndOversizedPicturesAreRefused) {
    const std::vector<uint8_t> bytes = Bitmap(16, 16, RED).EncodePng();
    for (const size_t length : {size_t{0}, size_t{3}, size_t{30}, bytes.size() / 2}) {
        EXPECT_THROW(Bitmap::Decode(std::span(bytes).first(length)), Quarn::FormatError) << length;
    }
    // The picture is well formed and just one pixel wider than allowed, so the size limit is what
    // refuses it.
    EXPECT_THROW(Bitmap::Decode(Bitmap(Bitmap::MAX_SIDE + 1, 1).EncodePng()), Quarn::FormatError);

    constexpr size_t WIDTH_AT = 3;
    std::vector<uint8_t> stored = Stored(Bitmap(16, 16, RED));
    // The unchanged bytes load, so the failure below comes from the one raised byte.
    EXPECT_TRUE(LoadTexture(stored)->IsOpaque());
    // The stored width now promises more pixels than follow it.
    ++stored[WIDTH_AT];
    EXPECT_THROW(LoadTexture(stored), Quarn::FormatError) << "the device would read beyond the pixels";
}

// A window of 1280 x 720 is centered in the usable area, shrunk in proportion if it does not fit,
// and never enlarged. In 1024 x 768 it becomes 1024 x 576, at y = (768 - 576) / 2 = 96. Fractions
// are cut off: a width of 1080 gives a height of 607.5, so 607.
TEST(Graphics, AWindowOpensWithinTheUsableAreaInTheMiddle) {
    struct Case {
        // Its position counts too: with an area starting at x = 1920, a window 1226 wide stands at
        // 1920 + (1280 - 1226) / 2 = 1947.
        DesktopArea Usable;
        DesktopArea Window;
    };
    const Case cases[] = {
        {{{0, 0}, {1920, 1080}}, {{320, 180}, {1280, 720}}},
        {{{0, 0}, {2400, 1080}}, {{560, 180}, {1280, 720}}},
        {{{0, 0}, {1280, 720}}, {{0, 0}, {1280, 720}}},
        {{{0, 0}, {1024, 768}}, {{0, 96}, {1024, 576}}},
        {{{0, 0}, {800, 600}}, {{0, 75}, {800, 450}}},
        {{{0, 0}, {1080, 1920}}, {{0, 656}, {1080, 607}}},
        // Beside a panel, or on a second display.
        {{{0, 32}, {1280, 736}}, {{0, 40}, {1280, 720}}},
        {{{1920, 0}, {1280, 690}}, {{1947, 0}, {1226, 690}}},
    };
    for (const auto& [usable, window] : cases) {
        EXPECT_EQ(PlaceWindow({1280, 720}, usable), window) << usable.Size.x << "x" << usable.Size.y;
    }
}

TEST(GraphicsDeathTest, WithoutADisplayTheWindowSaysSo) {
    // In this style the child process runs the test afresh from the start, instead of going on
    // from a fork of a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto openWithoutDisplay = [] {
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
            // Runs in the child, so the environment of the other tests stays as it is.
            unsetenv(variable);
        }
        try {
            Window window({});
        } catch (const Quarn::IOError& error) {
            // The death test matches its pattern against stderr, so the message has to be printed
            // there. If no error were thrown, the lambda would return and the test would fail.
            std::fputs(error.what(), stderr);
            std::_Exit(1);
        }
    };
    EXPECT_EXIT(openWithoutDisplay(), testing::ExitedWithCode(1), "display");
}

TEST(GraphicsDeathTest, AMessageBoxIsShownOnlyWhereSomeoneCanCloseIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 2 means that some box was shown, 1 that none was. Two drivers without a visible
    // screen are tried first, then an environment that names no display at all.
    const auto showEverywhere = [] {
        for (const char* driver : {"offscreen", "dummy"}) {
            setenv("SDL_VIDEODRIVER", driver, 1);
            if (SystemMessageBox::ShowError("title", "text")) {
                std::_Exit(2);
            }
        }
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"}) {
            unsetenv(variable);
        }
        // Ends the child at once, without running exit handlers or destructors.
        std::_Exit(SystemMessageBox::ShowError("title", "text") ? 2 : 1);
    };
    EXPECT_EXIT(showEverywhere(), testing::ExitedWithCode(1), "");
}

} // namespace
} // namespace Platform
