#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

namespace Platform {

class Typeface;

/// The drawing of one character in the typeface that has it.
struct Glyph {
    const Typeface* Face = nullptr;
    uint32_t Index = 0;
    /// How far it moves the pen, as a share of the font size.
    float Advance = 0;
};

/// How a glyph is to be turned into pixels.
struct GlyphRequest {
    float PixelSize = 0;
    /// The pen's distance to the right of a pixel's edge, 0 to 1.
    float PenFraction = 0;
    /// Widens the shape by this many pixels on every side.
    float Outline = 0;
};

/// How much of each pixel a glyph covers, top row first.
struct GlyphBitmap {
    glm::ivec2 Size{0};
    /// From the pen to the top left corner, y up.
    glm::ivec2 Bearing{0};
    std::vector<uint8_t> Coverage;
};

/// The outlines of one font file. Its measures do not depend on the size in pixels, so a text breaks into the same
/// lines in every window.
class Typeface {
public:
    /// A `FormatError` when the bytes are no scalable font. `fallback` supplies the characters that this one lacks.
    explicit Typeface(std::vector<uint8_t> file, std::shared_ptr<const Typeface> fallback = nullptr);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    /// Never the same for two typefaces of one process.
    uint32_t Id() const { return mId; }
    std::span<const uint8_t> File() const { return mFile; }

    /// A character that no typeface of the chain has gets this one's sign for a missing glyph.
    Glyph Find(char32_t code) const;
    /// The correction of the distance between two neighbours, as a share of the font size.
    static float Kerning(const Glyph& left, const Glyph& right);
    /// Empty for a blank, and for a glyph that is damaged.
    GlyphBitmap Rasterize(uint32_t index, const GlyphRequest& request) const;

private:
    struct Handles;

    Glyph GlyphAt(uint32_t index) const;

    uint32_t mId;
    std::vector<uint8_t> mFile;
    std::shared_ptr<const Typeface> mFallback;
    std::unique_ptr<Handles> mHandles;
    mutable std::unordered_map<char32_t, Glyph> mGlyphs;
};

} // namespace Platform
