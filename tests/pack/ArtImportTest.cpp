/*
 * Packs small SVG pictures, fonts and layouts, then either draws the result in an offscreen window
 * and compares pixels, or gathers the packer's errors and looks for file and line in them.
 */
#include "platform/ui/elements/RawImage.h"
#include "platform/ui/elements/Text.h"
#include "tests/pack/PackFixture.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/Player.h"

namespace Game {
namespace {

using namespace Platform;
using Testing::IsNear;
using ArtImport = Testing::PackFixture;

std::string Svg(const std::string& attributes, const std::string& body = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + ">" + body + "</svg>";
}

TEST_F(ArtImport, ALayoutShowsPackedSpritesPicturesAndFonts) {
    // The view box doubles each unit and starts at 10, so the red part covers pixels 10 to 30
    // across and 4 to 24 down. That leaves blue borders of 10, 4, 10 and 16 pixels, just the slice
    // values.
    Write("art/ui/big frame.svg",
          Svg("width='40' height='40' viewBox='10 10 20 20' data-slice='10 4 10 16'",
              "<rect x='10' y='10' width='20' height='20' fill='blue'/><rect x='15' y='12' width='10' height='10' "
              "fill='red'/>"));
    Write("art/ui/veil.svg", Svg("width='3' height='3'", "<rect width='3' height='3' fill='lime' opacity='0.5'/>"));
    Write("art/pictures/sky.svg", Svg("width='30' height='20'", "<rect width='30' height='10' fill='yellow'/>"));
    Write("fonts/cn.font.yaml", "File: truetype/wqy/wqy-microhei.ttc");
    Write("fonts/body.font.yaml", "{File: truetype/lato/Lato-Bold.ttf, Fallback: fonts/cn.font}");
    const Testing::OffscreenWindow window({1280, 720});
    Node& root = PackAndInstantiate(R"(
Canvas: {DefaultFont: fonts/body.font}
Row: {Gap: 20, Padding: [100, 200]}
children:
  - {Rect: [200, fill], Image: "art/ui#big frame"}
  - {Rect: {Size: 100, At: Top}, Image: art/ui#veil}
  - {name: sky, Rect: [100, fill], RawImage: art/pictures/sky}
  - {name: word, Text: {String: 胜利, Size: 50}}
)");
    Testing::Player::Step();
    const Bitmap shot = window.Capture("toolkit_packed_art");

    // The frame fills x 100 to 300 and y 200 to 520 with its borders unstretched: y 202 is in the
    // top 4 pixels, y 506 in the bottom 16. The veil ends at y 300, and half of lime over black
    // gives 128.
    const std::vector<std::tuple<int, int, Pixel>> expected{
        {108, 300, {0, 0, 255}},   {130, 300, {255, 0, 0}}, {200, 202, {0, 0, 255}}, {200, 240, {255, 0, 0}},
        {200, 506, {0, 0, 255}},   {320, 200, {0, 128, 0}}, {419, 299, {0, 128, 0}}, {419, 300, {0, 0, 0}},
        {490, 250, {255, 255, 0}}, {490, 450, {0, 0, 0}}};
    for (const auto& [x, y, color] : expected) {
        EXPECT_TRUE(IsNear(shot.At(x, y), color)) << x << ", " << y;
    }
    EXPECT_EQ(root.FindChild("sky")->GetComponent<RawImage>().Texture()->Size(), glm::ivec2(60, 40));
    // Two signs at size 50 make 100.
    EXPECT_EQ(root.FindChild("word")->GetComponent<Text>().TextSize().x, 100) << "Chinese glyphs are square";
}

TEST_F(ArtImport, EveryMistakeNamesItsFile) {
    // The left and right borders, 10 + 10, use up the whole width of 20 and leave no middle to
    // stretch.
    Write("art/ui/rim.svg", Svg("width='20' height='20' data-slice='10 0 10 0'"));
    Write("art/icons/short.svg", Svg("width='20' height='20' data-slice='1 2 3'"));
    Write("art/portraits/atlas.yaml", "Scale: 1\nZoom: 2");
    Write("art/pictures/broken.svg", "<svg");
    Write("art/pictures/sizeless.svg", Svg("viewBox='0 0 1 1'"));
    Write("fonts/lost.font.yaml", "\nFile: truetype/none.ttf");
    Write("ui/Wide.layout.yaml", "name: a\nRect: [10, wide]");

    std::string errors;
    for (const std::string& error : PackInto().Errors) {
        errors += error + "\n";
    }
    for (const char* text : {"rim.svg:1: data-slice", "short.svg:1: data-slice", "atlas.yaml:2:", "broken.svg:1:",
                             "sizeless.svg:1: the root element", "lost.font.yaml:2:", "Wide.layout.yaml:2:"}) {
        EXPECT_NE(errors.find(text), std::string::npos) << text << " is not among\n" << errors;
    }
}

} // namespace
} // namespace Game
