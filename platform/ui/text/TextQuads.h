#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/ui/drawing/Quad.h"
#include "platform/ui/text/TextLayout.h"

namespace Platform {

struct TextPaint {
    /// The number of pixels to a unit of the layout that the glyphs are made for.
    float PixelScale = 1;
    /// Its alpha also fades tagged colours, the outline and the shadow.
    Pixel Color;
    float Outline = 0;
    Pixel OutlineColor;
    /// None when it is zero.
    glm::vec2 ShadowOffset{0};
    Pixel ShadowColor;

    friend bool operator==(const TextPaint&, const TextPaint&) = default;
};

/// The quads that show a text from `GlyphCache::Sheet`, kept from frame to frame. They are measured in pixels from the
/// layout's top left corner, and are sharpest when that is put on the corner of a pixel.
class TextQuads {
public:
    /// The shadow, then the outline, then the letters.
    std::span<const Quad> Get(const TextLayout& layout, const TextPaint& paint);
    /// To be called when the layout has changed.
    void Invalidate() { mGeneration = 0; }

private:
    enum class ELayer : uint8_t { Shadow, Outline, Letters };

    void AddLayer(const TextLayout& layout, ELayer layer);
    Pixel ColorOf(const PlacedCharacter& character, ELayer layer) const;

    std::vector<Quad> mQuads;
    TextPaint mPaint;
    uint32_t mGeneration = 0;
};

} // namespace Platform
