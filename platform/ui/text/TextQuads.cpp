/*
 * Turns a layout into quads on the glyph sheet, one layer of characters after another. The quads
 * are kept until the paint or the sheet's generation changes; a changed layout goes unnoticed
 * unless `Invalidate` is called. Positions are in pixels at `PixelScale`, which `TextBlock::Draw`
 * divides out again.
 */
#include "platform/ui/text/TextQuads.h"

#include <cmath>

#include "platform/ui/text/GlyphCache.h"

namespace Platform {
namespace {

/// Above this size in pixels nobody sees that a letter stands half a pixel off.
constexpr float LARGEST_FINELY_PLACED = 36;
/// Larger glyphs are magnified from this size, so that a few of them cannot fill the sheet.
constexpr float LARGEST_RASTERIZED = 256;

Quad GlyphQuad(const PlacedCharacter& character, float pixelScale, float outline) {
    const float size = character.Size * pixelScale;
    // A glyph of 512 pixels is made at 256 with half the outline, and its area is then doubled.
    const float zoom = std::max(1.0F, size / LARGEST_RASTERIZED);
    const float steps = size > LARGEST_FINELY_PLACED ? 1 : GlyphCache::PEN_STEPS;
    // Rounding comes before splitting off the whole pixel, so that it can carry over: in quarter
    // steps 10.3 becomes 10 and 0.25, while 10.9 becomes 11 and 0.
    const float x = std::round(character.Pen.x * pixelScale * steps) / steps;
    const glm::vec2 pen(std::floor(x), std::round(character.Pen.y * pixelScale));

    const CachedGlyph glyph = GlyphCache::Find(character.Shape, {size / zoom, x - pen.x, outline * pixelScale / zoom});
    return {{pen + glyph.Area.Min * zoom, pen + glyph.Area.Max * zoom}, glyph.Source};
}

} // namespace

std::span<const Quad> TextQuads::Get(const TextLayout& layout, const TextPaint& paint) {
    if (mGeneration == GlyphCache::Generation() && mPaint == paint) {
        return mQuads;
    }
    mGeneration = GlyphCache::Generation();
    mPaint = paint;
    mQuads.clear();
    if (paint.ShadowOffset != glm::vec2(0)) {
        AddLayer(layout, ELayer::Shadow);
    }
    if (paint.Outline > 0) {
        AddLayer(layout, ELayer::Outline);
    }
    AddLayer(layout, ELayer::Letters);
    return mQuads;
}

void TextQuads::AddLayer(const TextLayout& layout, ELayer layer) {
    // The shadow is as thick as the outline, so it matches the outlined letters.
    const float outline = layer == ELayer::Letters ? 0 : mPaint.Outline;
    // Whole pixels keep the shadow's glyphs on the same grid as the letters.
    const glm::vec2 offset =
        layer == ELayer::Shadow ? glm::round(mPaint.ShadowOffset * mPaint.PixelScale) : glm::vec2(0);
    for (const PlacedCharacter& character : layout.Characters()) {
        if (character.IsBlank()) {
            continue;
        }
        const Quad quad = GlyphQuad(character, mPaint.PixelScale, outline);
        if (!quad.Area.IsEmpty()) {
            mQuads.push_back({quad.Area.Moved(offset), quad.Source, ColorOf(character, layer)});
        }
    }
}

Pixel TextQuads::ColorOf(const PlacedCharacter& character, ELayer layer) const {
    // The paint's own colour already has its alpha, which must not be multiplied by itself.
    if (layer == ELayer::Letters && !character.Color) {
        return mPaint.Color;
    }
    const Pixel edge = layer == ELayer::Shadow ? mPaint.ShadowColor : mPaint.OutlineColor;
    Pixel color = layer == ELayer::Letters ? *character.Color : edge;
    // Alphas multiply as shares of 255: 128 faded by 128 gives 64, and 255 changes nothing.
    color.A = static_cast<uint8_t>(color.A * mPaint.Color.A / UINT8_MAX);
    return color;
}

} // namespace Platform
