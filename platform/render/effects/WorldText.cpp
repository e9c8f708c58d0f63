/*
 * Lays text out once at a fixed pixel size, then scales and turns its quads toward the camera each
 * frame. The layout is redone only when the font or the string changes, while size and position
 * enter per frame.
 */
#include "platform/render/effects/WorldText.h"

#include "platform/render/effects/QuadBatch.h"
#include "platform/scene/Node.h"
#include "platform/ui/text/GlyphCache.h"

namespace Platform {
namespace {

/// Glyphs are made once in this many pixels and scaled, or a moving camera would fill the glyph sheet.
constexpr float GLYPH_SIZE = 36;
constexpr float OUTLINE_WIDTH = 3;

} // namespace

void WorldText::SetString(std::string text) {
    mString = std::move(text);
    // No set font equals null, so the next AddQuads lays the text out again.
    mLayoutFont = nullptr;
}

void WorldText::AddQuads(QuadBatch& batch, const Viewpoint& view) {
    if (!Font) {
        return;
    }
    if (mLayoutFont != Font) {
        mLayoutFont = Font;
        mLayout = TextLayout(Font->Face(), ParseRichText(mString, GLYPH_SIZE), {.Size = GLYPH_SIZE, .Alignment = 0.5F});
        mQuads.Invalidate();
    }
    // Only the node's y scale counts, for both directions, so text is never distorted.
    const float unitsPerPixel = Size * GetNode().Scale().y / GLYPH_SIZE;
    // The layout has its top at 0 and runs down to negative y, hence the minus.
    const Vec2 middle = mLayout.Size() * Vec2(0.5F, -0.5F);
    const TextPaint paint{.Color = ToPixel(Tint), .Outline = OUTLINE_WIDTH, .OutlineColor = ToPixel(OutlineColor)};
    for (const Quad& quad : mQuads.Get(mLayout, paint)) {
        const auto corner = [&](Vec2 share) {
            const Vec2 offset = (quad.Area.PointAt(share) - middle) * unitsPerPixel;
            return QuadBatch::Corner{GetNode().Position() + view.Right * offset.x + view.Up * offset.y,
                                     quad.Source.PointAt(share), QuadBatch::Blend(ToVec4(quad.Color), 0)};
        };
        batch.Add(GlyphCache::Sheet(), {corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})});
    }
}

} // namespace Platform
