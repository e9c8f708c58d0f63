/*
 * Draws small interfaces into an offscreen window and judges them by the pixels that come out. A
 * drawing test puts nodes under Top, calls Draw, then reads the captured picture through At and
 * Count, which take interface coordinates with y growing upward. The picture is taken in Draw, so
 * a node changed afterwards needs another Draw to show. The atlas test at the end uses no window:
 * it writes a sheet into a byte stream and loads it back, whole or damaged.
 */
#include <limits>

#include "platform/storage/LoadContext.h"
#include "platform/ui/elements/Fader.h"
#include "platform/ui/elements/RawImage.h"
#include "platform/ui/elements/TextField.h"
#include "platform/ui/layout/Scroll.h"
#include "serialization/ByteStream.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/HeadUpBars.h"
#include "tests/support/OffscreenWindow.h"

namespace Platform {
namespace {

using Testing::IsNear;
using Testing::Player;

constexpr Pixel BLACK{0, 0, 0};
constexpr Pixel RED{255, 0, 0};
constexpr Pixel GREEN{0, 255, 0};
constexpr Pixel BLUE{0, 0, 255};
constexpr Pixel WHITE{255, 255, 255};

class InterfaceDrawing : public Testing::CanvasFixture {
protected:
    void Draw(const std::string& name) {
        // The second frame finds the texts at rest.
        for (int frame = 0; frame < 2; ++frame) {
            Graphics::BeginFrame();
            Player::Step();
        }
        Shot = Window.Capture("toolkit_" + name);
    }

    // Rows of the bitmap count from the top, those of the interface from the bottom: in a picture
    // 720 high, y = 0 reads row 719.
    Pixel At(int x, int y) const { return Shot.At(x, Shot.Height() - 1 - y); }

    // The upper edges do not belong to the box: one from 0 to 500 covers pixels 0 to 499. The
    // three channel differences must add up to less than 24, so strongly blended edges do not
    // count.
    int Count(const Box& box, Pixel color) const {
        int count = 0;
        for (int y = static_cast<int>(box.Min.y); y < static_cast<int>(box.Max.y); ++y) {
            for (int x = static_cast<int>(box.Min.x); x < static_cast<int>(box.Max.x); ++x) {
                const Pixel pixel = At(x, y);
                count += std::abs(pixel.R - color.R) + std::abs(pixel.G - color.G) + std::abs(pixel.B - color.B) < 24;
            }
        }
        return count;
    }

    Image& AddSprite(Vec2 corner, Vec2 size) {
        auto& image = AddBox(Top, corner, size).AddComponent<Image>();
        image.SetSprite(Plate);
        return image;
    }

    Testing::OffscreenWindow Window{{1280, 720}};
    AssetRef<Sprite> Plate = Testing::PlateAtlas()->Find("plate");
    Bitmap Shot;
};

TEST_F(InterfaceDrawing, ASlicedImageKeepsItsRimAndAFilledOneIsCutOff) {
    AddSprite({0, 0}, {400, 100});
    // A quarter of 400 ends at x = 100, so 99 is the last pixel drawn. It is expected red, not
    // blue like the rim, because filling cuts the sliced picture off instead of squeezing it.
    AddSprite({0, 200}, {400, 100}).SetFill(0.25F);
    Image& rising = AddSprite({500, 0}, {100, 400});
    rising.FillFrom = Image::ESide::Bottom;
    rising.SetFill(0.5F);
    AddSprite({700, 0}, {100, 100}).SetFill(std::numeric_limits<float>::quiet_NaN());
    Draw("images");

    const std::vector<std::tuple<int, int, Pixel>> expected{
        {2, 50, BLUE},  {397, 50, BLUE},   {200, 97, BLUE}, {30, 50, RED},     {370, 85, RED},  {400, 50, BLACK},
        {99, 250, RED}, {100, 250, BLACK}, {550, 199, RED}, {550, 200, BLACK}, {750, 50, BLACK}};
    for (const auto& [x, y, color] : expected) {
        EXPECT_TRUE(IsNear(At(x, y), color)) << x << ", " << y;
    }
}

TEST_F(InterfaceDrawing, ARawImageStandsUprightAndCoversWithoutSpilling) {
    Bitmap picture(64, 64, {0, 255, 0, 255});
    picture.Paste(Bitmap(64, 28, {255, 0, 0, 255}), 0, 0);
    picture.Paste(Bitmap(64, 8, {0, 0, 255, 255}), 0, 0);
    auto& image = AddBox(Top, {100, 100}, {400, 200}).AddComponent<RawImage>();
    image.SetTexture(std::make_shared<Texture>(picture));
    // Covering 400 by 200 scales the picture by 6.25 to 400 by 400, so 100 pixels, or 16 picture
    // rows, are cut off at the top and at the bottom. The blue rows 0 to 7 are gone, the red rows
    // 16 to 27 reach from y = 300 down to 225, and y = 200 falls on green.
    image.Fit = EFit::Cover;
    Draw("raw_image");
    EXPECT_TRUE(IsNear(At(300, 298), RED));
    EXPECT_TRUE(IsNear(At(300, 200), GREEN));
    EXPECT_TRUE(IsNear(At(300, 302), BLACK));
}

TEST_F(InterfaceDrawing, FadersMultiplyAndClipsCut) {
    Node& faded = AddBox(Top, {0, 0}, {100, 100});
    faded.AddComponent<Fader>().SetAlpha(0.5F);
    // The alphas of parent and child multiply: 0.5 * 0.5 * 255 is about 64.
    AddPlate(faded, {0, 0}, {100, 100}).AddComponent<Fader>().SetAlpha(0.5F);
    Node& clip = AddBox(Top, {200, 200}, {100, 100});
    clip.AddComponent<Clip>();
    // The plate covers 250 to 450 and the clip 200 to 300, which leaves a square of 50 by 50.
    AddPlate(clip, {50, 50}, {200, 200}, Colors::GREEN);
    Draw("fade_and_clip");
    EXPECT_TRUE(IsNear(At(50, 50), {64, 64, 64}));
    EXPECT_EQ(Count({{150, 150}, {500, 500}}, GREEN), 50 * 50);
}

TEST_F(InterfaceDrawing, BatchingNeverChangesWhatLiesOnTop) {
    AddSprite({0, 0}, {200, 200});
    AddPlate(Top, {50, 50}, {200, 200}, Colors::GREEN);
    AddSprite({100, 100}, {200, 200});
    // This plate and the sprite after it overlap nothing, so they can join earlier draw calls. The
    // three overlapping pieces above keep their order in three calls, hence 3 instead of 5.
    AddPlate(Top, {600, 0}, {200, 200}, Colors::GREEN);
    AddSprite({900, 0}, {200, 200});
    Draw("order");
    EXPECT_TRUE(IsNear(At(75, 75), GREEN));
    EXPECT_TRUE(IsNear(At(150, 150), RED));
    EXPECT_EQ(Graphics::Statistics().DrawCalls, 3);
}

TEST_F(InterfaceDrawing, PlainBlocksThatMeetOnTheMiddleOfAPixelLeaveNoSeam) {
    // A unit is 0.625 pixels here, so the lower block's 284 units end on the middle of a pixel.
    Window.Resize({800, 450});
    Node& lower = AddPlate(Top, {0, 100}, {400, 284}, Colors::GREEN);
    AddPlate(lower, {0, 284}, {400, 100}, Colors::GREEN);
    Draw("blocks_on_half_pixels");

    std::vector<int> rows;
    for (int y = 0; y < 450; ++y) {
        if (Count({{100, static_cast<float>(y)}, {101, static_cast<float>(y + 1)}}, GREEN) == 1) {
            rows.push_back(y);
        }
    }
    // Reading front and back needs a list that is not empty. If green runs from row 63 to 302,
    // both span and count are 240; one row missing between them lowers the count to 239 but not
    // the span.
    ASSERT_GT(rows.size(), 200U);
    EXPECT_EQ(rows.back() - rows.front() + 1, std::ssize(rows)) << "a row between the blocks is left out";
}

TEST_F(InterfaceDrawing, FortyCrowdedHeadUpBarsTakeFewDrawCalls) {
    Testing::AddHeadUpBars(Top, 40);
    Draw("head_up_bars");
    EXPECT_GT(Graphics::Statistics().Triangles, 40 * 80);
    EXPECT_LE(Graphics::Statistics().DrawCalls, 30);
}

TEST_F(InterfaceDrawing, TextShowsItsTagsOutlineShadowAndChineseGlyphs) {
    auto& text = AddBox(Top, {0, 0}, {600, 100}).AddComponent<Text>();
    text.SetString("HH<#ff0000>胜利</color>");
    text.SetFontSize(60);
    text.Outline = 3;
    text.OutlineColor = Colors::GREEN;
    text.Shadow = {0, -8};
    text.ShadowColor = {0, 0, 1};
    Draw("text");
    const Box left{{0, 0}, {280, 100}};
    const Box right{{290, 0}, {600, 100}};
    EXPECT_GT(Count(left, WHITE), 800);
    EXPECT_EQ(Count(left, RED), 0);
    EXPECT_GT(Count(right, RED), 1200);
    EXPECT_GT(Count(left, GREEN), 500);
    EXPECT_GT(Count(left, BLUE), 200);
}

TEST_F(InterfaceDrawing, MagnifiedTextIsAsSharpAsTextOfThatSize) {
    auto& large = AddBox(Top, {0, 0}, {600, 300}).AddComponent<Text>();
    auto& magnified = AddBox(Top, {840, 120}, {120, 60}).AddComponent<Text>();
    large.SetString("Hex");
    large.SetFontSize(100);
    magnified.SetString("Hex");
    // The box grows about its middle at (900, 150) from 120 by 60 to 600 by 300, right beside the
    // large one. No font size is set, so the test counts on a default of a fifth of 100.
    magnified.GetNode().SetLocalScale(Vec3(5));
    Draw("magnified_text");
    const int solid = Count({{0, 0}, {600, 300}}, WHITE);
    EXPECT_GT(solid, 3000);
    EXPECT_NEAR(Count({{600, 0}, {1200, 300}}, WHITE), solid, solid / 100);
}

TEST_F(InterfaceDrawing, AMaskedFieldShowsNothingOfItsTextAndALongOneStaysInside) {
    const auto addField = [&](float y, std::string_view string, bool isMasked) {
        auto& field = AddBox(Top, {100, y}, {300, 50}).AddComponent<TextField>();
        field.SetString(string);
        field.IsMasked = isMasked;
    };
    addField(0, "WWWW", true);
    // Four characters like the field above, but of other widths: equal black counts mean that the
    // mask tells no more than their number.
    addField(100, "i胜i.", true);
    // The trailing spaces take up the right end of the scrolled text, so letters show left of 280
    // and none past 320.
    addField(200, std::string(100, 'W') + std::string(20, ' '), false);
    Draw("fields");
    EXPECT_GT(Count({{0, 0}, {500, 50}}, WHITE), 0);
    EXPECT_EQ(Count({{0, 0}, {500, 50}}, BLACK), Count({{0, 100}, {500, 150}}, BLACK));
    EXPECT_GT(Count({{114, 200}, {280, 250}}, WHITE), 0);
    EXPECT_EQ(Count({{0, 200}, {110, 250}}, WHITE), 0);
    EXPECT_EQ(Count({{320, 200}, {1280, 250}}, WHITE), 0) << "the text's end is what shows";
}

TEST_F(InterfaceDrawing, AFocusedFieldShowsItsSelection) {
    const auto addField = [&](float y) -> TextField& {
        auto& field = AddBox(Top, {100, y}, {300, 50}).AddComponent<TextField>();
        field.SetString("WWWW");
        return field;
    };
    addField(0);
    TextField& selected = addField(100);
    Player::Step();
    selected.Focus();
    Player::Key(SDLK_a, KMOD_LCTRL);
    Draw("selection");
    // The band is the text's white over black, a third as bright.
    constexpr Pixel BAND{89, 89, 89};
    EXPECT_GT(Count({{0, 100}, {500, 150}}, BAND), 10 * Count({{0, 0}, {500, 50}}, BAND) + 500);
}

TEST(Atlas, ADamagedPayloadIsAnError) {
    const auto load = [](const AtlasSheet::Entry& entry, int missingBytes) {
        Quarn::ByteStream payload;
        AtlasSheet{Bitmap(8, 8), {entry}}.WriteTo(payload);
        payload.Position = 0;
        payload.Length -= missingBytes;
        LoadContext context;
        return Atlas::Load(payload, context);
    };
    const AtlasSheet::Entry sound{"a b", {0, 0}, {8, 8}, {4, 4}, {1, 1, 1, 1}};
    EXPECT_EQ(load(sound, 0)->Find("a b")->Slice.Total(), Vec2(2));
    // Both temporary atlases live until the comparison ends, so a match cannot come from memory
    // that was freed and used again.
    EXPECT_EQ(load(sound, 0)->Find("a b")->Page, load(sound, 0)->Find("a b")->Page) << "equal pages are shared";
    EXPECT_THROW(load(sound, 1), Quarn::FormatError);
    EXPECT_THROW(load({"outside", {4, 0}, {8, 8}, {4, 4}}, 0), Quarn::FormatError);
    // A rim of 2 + 2 uses up the size of 4 and leaves no middle, while the 1 + 1 of the sound
    // entry leaves 2.
    EXPECT_THROW(load({"all rim", {0, 0}, {8, 8}, {4, 4}, {2, 0, 2, 0}}, 0), Quarn::FormatError);
    EXPECT_THROW(load({"no size", {0, 0}, {8, 8}, Vec2(std::numeric_limits<float>::quiet_NaN())}, 0),
                 Quarn::FormatError);
}

} // namespace
} // namespace Platform
