/*
 * Keeps the results of each step from a string to its quads, so that an unchanged text costs
 * little per frame. `Set` replaces the characters and voids the measurements and the box size; the
 * next query then flows the text again. `Draw` goes through `OriginIn` to `LayoutIn`, which brings
 * the layout up to date before quads are made from it.
 */
#include "platform/ui/text/TextBlock.h"

#include <cmath>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/text/GlyphCache.h"

namespace Platform {
namespace {

bool Fits(const TextLayout& layout, Vec2 boxSize) {
    constexpr float TOLERANCE = 0.5F;
    // A single line may be higher than its box, since much of that height is air.
    const bool isLowEnough = layout.LineCount() == 1 || layout.Size().y <= boxSize.y + TOLERANCE;
    return isLowEnough && layout.Size().x <= boxSize.x + TOLERANCE;
}

} // namespace

// The reference points into `style` or the canvas, so it must not outlive them.
const AssetRef<Font>& TextBlock::FontOf(const TextStyle& style) {
    const Canvas* const canvas = Canvas::Current();
    return style.Face || canvas == nullptr ? style.Face : canvas->DefaultFont;
}

void TextBlock::Set(std::string_view text, const TextStyle& style) {
    const AssetRef<Font>& font = FontOf(style);
    // The font is compared apart from the style, because a null `Face` resolves to the canvas's
    // default, which may differ between calls.
    if (font == mFont && style == mStyle && text == mText) {
        return;
    }
    mText = text;
    mStyle = style;
    mFont = font;
    mCharacters = style.HasTags ? ParseRichText(text, style.Size) : ParsePlainText(text, style.Size);
    mNaturalWidth = UNKNOWN;
    mMeasuredWidth = UNKNOWN;
    mBoxSize = Vec2(UNKNOWN);
}

TextLayout TextBlock::Flow(float width, float scale) const {
    if (!mFont) {
        return {};
    }
    return {mFont->Face(),
            mCharacters,
            {.Size = mStyle.Size,
             .Width = mStyle.Wraps ? width : TextFlow::UNBOUNDED,
             .Alignment = mStyle.Align.x,
             .LineSpacing = mStyle.LineSpacing,
             .Scale = scale}};
}

float TextBlock::NaturalWidth() {
    if (mNaturalWidth == UNKNOWN) {
        mNaturalWidth = Flow(TextFlow::UNBOUNDED, 1).Size().x;
    }
    return mNaturalWidth;
}

float TextBlock::HeightAt(float width) {
    // Clamping also keeps a negative width from matching `UNKNOWN` and returning an outdated
    // height.
    width = std::max(width, 0.0F);
    if (std::exchange(mMeasuredWidth, width) != width) {
        mMeasuredHeight = Flow(width, 1).Size().y;
    }
    return mMeasuredHeight;
}

const TextLayout& TextBlock::LayoutIn(Vec2 boxSize) {
    boxSize = glm::max(boxSize, 0.0F);
    if (std::exchange(mBoxSize, boxSize) == boxSize) {
        return mLayout;
    }
    // `TextQuads` compares the paint and the sheet's generation but not the layout, so it has to
    // be told.
    mQuads.Invalidate();
    mLayout = Flow(boxSize.x, 1);
    // Each try scales the original characters, so tagged sizes shrink in proportion. With `Size`
    // 20 and `MinSize` 18 the tries are 20, 19, 18.05 and 18, where the loop ends even if the text
    // still overflows.
    for (float size = mStyle.Size; mStyle.MinSize > 0 && size > mStyle.MinSize && !Fits(mLayout, boxSize);) {
        constexpr float SHRINK_STEP = 0.95F;
        size = std::max(size * SHRINK_STEP, mStyle.MinSize);
        mLayout = Flow(boxSize.x, size / mStyle.Size);
    }
    return mLayout;
}

Vec2 TextBlock::OriginIn(const Box& box) {
    const Vec2 size = LayoutIn(box.Size()).Size();
    // The subtraction gives the text's lower left corner; adding the height moves up to the top
    // left, where a layout has its origin.
    return box.PointAt(mStyle.Align) - size * mStyle.Align + Vec2(0, size.y);
}

float TextBlock::ChoosePixelScale(const Placement& placement) {
    // Glyphs made for every size that an animation passes through would flood the sheet: until it rests, they double.
    constexpr float TOLERATED_STRETCH = 1.3F;
    const float scale = std::max(glm::length(placement.ToScreen.AxisX), glm::length(placement.ToScreen.AxisY));
    const float last = std::exchange(mLastScale, scale);
    if (scale == last && placement.ToScreen.IsUpright()) {
        return scale;
    }
    // With a resting scale of 1, scales up to 1.3 use glyphs made for 1, those up to 2.6 use 2,
    // and a scale of 3 uses 4.
    const float doublings = std::ceil(std::log2(scale / placement.RestingScale / TOLERATED_STRETCH));
    return placement.RestingScale * std::exp2(std::max(doublings, 0.0F));
}

void TextBlock::Draw(DrawList& list, const Box& box, TextPaint paint, const Placement& placement) {
    if (mCharacters.empty() || paint.Color.A == 0) {
        return;
    }
    paint.PixelScale = ChoosePixelScale(placement);
    Placement inPixels = placement;
    Mapping& toScreen = inPixels.ToScreen;
    // Quads are measured in glyph pixels, so they are first brought back to layout units and moved
    // to the text's place. `OriginIn` must run before `mQuads.Get`, since it may replace
    // `mLayout`.
    toScreen = toScreen.After({{1 / paint.PixelScale, 0}, {0, 1 / paint.PixelScale}, OriginIn(box)});
    // Snapping to whole pixels helps only where one glyph pixel covers one screen pixel.
    // `mLastScale` already holds this frame's scale here.
    if (toScreen.IsUpright() && paint.PixelScale == mLastScale) {
        toScreen.Origin = glm::floor(toScreen.Origin + 0.5F);
    }
    list.Add(&GlyphCache::Sheet(), mQuads.Get(mLayout, paint), inPixels);
}

} // namespace Platform
