/*
 * Passes the element's settings on to a `TextBlock`, which does the layout and the drawing.
 * Measuring and drawing both reach it through `Block`, so a changed field takes effect at the next
 * use without a call to announce it.
 */
#include "platform/ui/elements/Text.h"

#include "platform/ui/Rect.h"

namespace Platform {

TextBlock& Text::Block() {
    constexpr float LARGEST_SIZE = 1000;
    // A size that is not a number becomes 0, because `std::max` returns its first argument when
    // the comparison fails.
    mBlock.Set(mString, {.Face = Font,
                         .Size = std::min(std::max(0.0F, mFontSize), LARGEST_SIZE),
                         .MinSize = MinSize,
                         .Align = Align.Share,
                         .LineSpacing = LineSpacing,
                         .Wraps = Wraps,
                         .HasTags = HasTags});
    return mBlock;
}

Vec2 Text::TextSize() {
    return Block().LayoutIn(GetRect().ActualSize()).Size();
}

void Text::Draw(DrawList& list, const Box& box, const Placement& placement) {
    const TextPaint paint{.Color = ToPixel(Color()),
                          .Outline = Outline,
                          .OutlineColor = ToPixel(OutlineColor),
                          .ShadowOffset = Shadow,
                          .ShadowColor = ToPixel(ShadowColor)};
    Block().Draw(list, box, paint, placement);
}

} // namespace Platform
