/*
 * Builds small node trees under Top and compares the places they get with numbers worked out by
 * hand. Where arranges the canvas before it measures, so a changed size, anchor or layout counts
 * without a frame. The scroll tests put a grid into a view that is too low for it and move it by
 * wheel, by its content and by its thumb.
 */
#include "platform/storage/Storage.h"
#include "platform/ui/elements/Text.h"
#include "platform/ui/layout/Grid.h"
#include "platform/ui/layout/Scroll.h"
#include "platform/ui/layout/Stack.h"
#include "tests/support/CanvasFixture.h"
#include "tests/support/OffscreenWindow.h"

namespace Platform {
namespace {

using Testing::Player;

constexpr Length FIT{Length::EKind::Fit};
constexpr Length FILL{Length::EKind::Fill};

class InterfaceLayout : public Testing::CanvasFixture {
protected:
    static Node& Add(Node& parent, Extent size) {
        Node& node = parent.AddChild("item");
        Rect::Of(node).Size = size;
        return node;
    }

    static Node& Add(Node& parent, float width, float height) {
        return Add(parent, {Length::Fixed(width), Length::Fixed(height)});
    }

    /// Left, bottom, width and height in pixels.
    static std::vector<long> Where(Node& node) {
        Canvas::Current()->Arrange();
        const Box box = Rect::Of(node).ScreenBox();
        return {std::lround(box.Min.x), std::lround(box.Min.y), std::lround(box.Size().x), std::lround(box.Size().y)};
    }

    using At = std::vector<long>;
};

TEST_F(InterfaceLayout, TheDesignSizeShowsWholeInEveryWindowAndAnchorsFollowTheEdges) {
    Node& design = Add(Top, 1280, 720);
    Node& corner = Add(Top, 100, 50);
    Rect::Of(corner).At = Read<Anchor>(StoredValue("TopRight"));
    Rect::Of(corner).Pos = {-20, -10};
    {
        const Testing::OffscreenWindow window({1024, 768});
        // The scale is the smaller of 1024 / 1280 and 768 / 720, so 0.8, and the 192 rows left
        // over are split above and below. The corner node measures from the window's own edges:
        // 1024 - 16 - 80 = 928.
        EXPECT_EQ(Where(design), (At{0, 96, 1024, 576}));
        EXPECT_EQ(Where(corner), (At{928, 720, 80, 40}));
    }
    const Testing::OffscreenWindow window({2400, 1080});
    EXPECT_EQ(Where(design), (At{240, 0, 1920, 1080}));
    EXPECT_EQ(Where(corner), (At{2220, 990, 150, 75}));
}

TEST_F(InterfaceLayout, TheNodesTransformAppliesOnTopOfItsPlaceAboutThePivot) {
    Node& parent = AddBox(Top, {100, 100}, {400, 200});
    Node& inset = parent.AddChild("inset");
    // The order is left, top, right, bottom: the inset starts 40 above the parent's lower edge,
    // and its height is 200 - 20 - 40.
    Rect::Of(inset).Margin = {10, 20, 30, 40};
    EXPECT_EQ(Where(inset), (At{110, 140, 360, 140}));

    Node& marker = Add(parent, 20, 10);
    marker.SetLocalPosition(Vec3(*Rect::Of(parent).ScreenToLocal({150, 250}), 0));
    EXPECT_EQ(Where(marker), (At{140, 245, 20, 10}));
    marker.SetLocalAngles({0, 0, 90});
    EXPECT_EQ(Where(marker), (At{145, 240, 10, 20}));

    Rect::Of(parent).Pivot.Share = {0, 0};
    parent.SetLocalScale(Vec3(2));
    // Scaling by 2 about the lower left corner doubles the offsets 10 and 40 as well as the size.
    EXPECT_EQ(Where(inset), (At{120, 180, 720, 280}));
    parent.SetLocalScale(Vec3(0));
    Player::Step();
    EXPECT_FALSE(Rect::Of(inset).IsShown());
    // A scale of zero cannot be undone, so there is no local point to return.
    EXPECT_FALSE(Rect::Of(parent).ScreenToLocal({0, 0}));
}

TEST_F(InterfaceLayout, ARowSharesWhatIsLeftAndSkipsHiddenAndFloatingChildren) {
    Node& parent = AddBox(Top, {0, 0}, {500, 100});
    Row& row = parent.AddComponent<Row>();
    row.Gap = 10;
    row.Padding = {20, 5, 20, 5};
    Node& fixed = Add(parent, 100, 40);
    Add(parent, 70, 40).SetActive(false);
    Node& floating = Add(parent, 70, 40);
    Rect::Of(floating).IsFloating = true;
    Node& first = Add(parent, {FILL, FILL});
    Node& second = Add(parent, {FILL, FILL});

    EXPECT_EQ(Where(fixed), (At{20, 30, 100, 40}));
    // Of the 500, 40 go to padding, 100 to the fixed child and 20 to two gaps, which leaves 170
    // for each of the two. The hidden child costs neither width nor gap.
    EXPECT_EQ(Where(first), (At{130, 5, 170, 90}));
    EXPECT_EQ(Where(second), (At{310, 5, 170, 90}));
    EXPECT_EQ(Where(floating), (At{215, 30, 70, 40}));

    first.DestroyNow();
    second.DestroyNow();
    row.Align = Anchors::CENTER;
    EXPECT_EQ(Where(fixed), (At{200, 30, 100, 40}));
}

TEST_F(InterfaceLayout, AFittedColumnGrowsWithItsWrappedTextUpToItsLimit) {
    Node& panel = AddBox(Top, {0, 0}, {200, 0});
    Rect::Of(panel).Size.Height = FIT;
    panel.AddComponent<Column>().Padding = {10, 10, 10, 10};
    Text& text = panel.AddChild("text").AddComponent<Text>();
    text.SetFontSize(50);
    Node& button = Add(panel, 80, 30);

    text.SetString("one");
    EXPECT_EQ(Where(panel), (At{0, 0, 200, 10 + 61 + 30 + 10}));
    text.SetString("three whole lines");
    // The 180 inside the padding hold one of these words to a line, and a line is 61 high.
    EXPECT_EQ(Where(panel), (At{0, 0, 200, 10 + 3 * 61 + 30 + 10}));
    EXPECT_EQ(Where(button), (At{60, 10, 80, 30}));
    Rect::Of(panel).MaxSize.y = 150;
    EXPECT_EQ(Where(panel), (At{0, 0, 200, 150}));
}

class ScrolledGrid : public InterfaceLayout {
protected:
    ScrolledGrid() {
        Grid& grid = View.AddComponent<Grid>();
        grid.Cell = {100, 100};
        grid.Gap = {10, 10};
        for (int i = 0; i < 10; ++i) {
            View.AddChild("cell").AddComponent<Image>();
        }
        Player::Step();
    }

    /// Three columns and four rows, which are 230 higher than the view.
    Node& View = AddBox(Top, {100, 300}, {350, 200});
    Scroll& Scroller = View.AddComponent<Scroll>();
};

TEST_F(ScrolledGrid, CellsWrapAndAreClippedForTheEyeAndThePointer) {
    EXPECT_EQ(Where(View.Child(2)), (At{320, 400, 100, 100}));
    // The second row spans 290 to 390, but the view ends at 300, so 90 remain. A pointer at 295 is
    // on the cell yet outside the view.
    EXPECT_EQ(Where(View.Child(3)), (At{100, 300, 100, 90}));
    EXPECT_EQ(Canvas::Current()->NodeAt({150, 305}), &View.Child(3));
    EXPECT_EQ(Canvas::Current()->NodeAt({150, 295}), nullptr);
}

TEST_F(ScrolledGrid, WheelAndDragMoveTheContentWithinItsLength) {
    Player::MoveTo({150, 450});
    Player::TurnWheel(-1);
    Player::Wait(1);
    EXPECT_NEAR(Scroller.Offset(), 80, 1);

    Player::Press({150, 350});
    Player::MoveTo({150, 370});
    Player::MoveTo({150, 400});
    // The 50 pixels upward add to the 80 from the wheel.
    EXPECT_NEAR(Scroller.Offset(), 130, 1);
    Player::Release({150, 400});
    Player::Wait(1);
    EXPECT_GT(Scroller.Offset(), 150) << "it coasts";

    Player::TurnWheel(-20);
    Player::Wait(1);
    EXPECT_EQ(Where(View.Child(9)), (At{100, 300, 100, 100}));
    // DestroyNow takes the child out at once, so the count falls and the loop ends. The one row
    // left fits the view, so the offset has to return to 0.
    while (View.ChildCount() > 3) {
        View.Child(0).DestroyNow();
    }
    EXPECT_EQ(Where(View.Child(0)), (At{100, 400, 100, 100}));
    EXPECT_FALSE(Scroller.TakesDrag());
}

TEST_F(ScrolledGrid, ADragAtTheEdgeHoldsTheThumb) {
    // The press lies 4 pixels from the view's right edge. Pulling the content down from its start
    // would leave the offset at 0, while the thumb pulled down takes it to the end, 430 - 200.
    Player::Drag({446, 480}, {446, 320});
    EXPECT_EQ(Scroller.Offset(), 230);
}

} // namespace
} // namespace Platform
