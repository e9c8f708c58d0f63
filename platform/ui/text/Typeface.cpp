/*
 * Reads a scalable font through FreeType and supplies glyphs, kerning and coverage bitmaps. `Find`
 * may return a glyph of the fallback, so an index has meaning only together with the glyph's
 * `Face`. Advances and kerning are shares of the font size, while `Rasterize` works in pixels.
 * `Find` fills a cache and `Rasterize` resets the face's size, both without a lock although they
 * are const, so calls on one typeface must not overlap.
 */
#include "platform/ui/text/Typeface.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <ft2build.h>
#include FT_ADVANCES_H
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "base/Errors.h"

namespace Platform {
namespace {

// Atomic, so that typefaces made on different threads still get different ids.
std::atomic<uint32_t> lastTypefaceId;

/// FreeType counts in sixty-fourths of a pixel.
FT_Pos ToFixed(float pixels) {
    return std::lround(pixels * 64);
}

GlyphBitmap CopyBitmap(const FT_BitmapGlyphRec& glyph) {
    const FT_Bitmap& source = glyph.bitmap;
    GlyphBitmap bitmap{{source.width, source.rows}, {glyph.left, glyph.top}};
    bitmap.Coverage.reserve(static_cast<size_t>(source.width) * source.rows);
    // Rows may be padded to `pitch` bytes, so they are copied one at a time to leave `Coverage`
    // tightly packed.
    for (unsigned row = 0; row < source.rows; ++row) {
        const uint8_t* first = source.buffer + static_cast<ptrdiff_t>(row) * source.pitch;
        bitmap.Coverage.insert(bitmap.Coverage.end(), first, first + source.width);
    }
    return bitmap;
}

} // namespace

struct Typeface::Handles {
    // The stroker goes first, as it depends on the library. Closing the library also frees the
    // face. This runs too when the constructor of `Typeface` throws.
    ~Handles() {
        FT_Stroker_Done(Stroker);
        FT_Done_FreeType(Library);
    }

    FT_Library Library = nullptr;
    FT_Face Face = nullptr;
    FT_Stroker Stroker = nullptr;
};

Typeface::Typeface(std::vector<uint8_t> file, std::shared_ptr<const Typeface> fallback)
    : mId(++lastTypefaceId),
      mFile(std::move(file)),
      mFallback(std::move(fallback)),
      mHandles(std::make_unique<Handles>()) {
    Handles& handles = *mHandles;
    if (FT_Init_FreeType(&handles.Library) != 0 || FT_Stroker_New(handles.Library, &handles.Stroker) != 0) {
        throw Quarn::IOError("cannot start the font rasteriser");
    }
    // FreeType reads from `mFile` without copying it, so those bytes must stay in place while the
    // face is in use. A zero `units_per_EM` is refused because advances and kerning are divided by
    // it.
    if (FT_New_Memory_Face(handles.Library, mFile.data(), static_cast<FT_Long>(mFile.size()), 0, &handles.Face) != 0 ||
        !FT_IS_SCALABLE(handles.Face) || handles.Face->units_per_EM == 0) {
        throw Quarn::FormatError("not a scalable font");
    }
}

// Defined here because destroying `mHandles` needs the complete `Handles`.
Typeface::~Typeface() = default;

Glyph Typeface::Find(char32_t code) const {
    const auto [entry, isNew] = mGlyphs.try_emplace(code);
    if (isNew) {
        const Glyph own = GlyphAt(FT_Get_Char_Index(mHandles->Face, code));
        // Index 0 is the font's sign for a missing character. The fallback is asked only then, and
        // if it has none either, this font's own sign is shown. The outcome is cached in both
        // cases.
        const Glyph borrowed = own.Index == 0 && mFallback ? mFallback->Find(code) : Glyph{};
        entry->second = borrowed.Index != 0 ? borrowed : own;
    }
    return entry->second;
}

Glyph Typeface::GlyphAt(uint32_t index) const {
    FT_Fixed advance = 0;
    // Unscaled advances are in font units: 1024 of 2048 units give 0.5, which is 10 at size 20.
    FT_Get_Advance(mHandles->Face, index, FT_LOAD_NO_SCALE, &advance);
    return {this, index, static_cast<float>(advance) / mHandles->Face->units_per_EM};
}

float Typeface::Kerning(const Glyph& left, const Glyph& right) {
    // Kerning pairs exist only within one font, so a borrowed glyph has none with its neighbours
    // from another.
    if (left.Face == nullptr || left.Face != right.Face) {
        return 0;
    }
    FT_Face face = left.Face->mHandles->Face;
    FT_Vector kerning{};
    FT_Get_Kerning(face, left.Index, right.Index, FT_KERNING_UNSCALED, &kerning);
    return static_cast<float>(kerning.x) / face->units_per_EM;
}

GlyphBitmap Typeface::Rasterize(uint32_t index, const GlyphRequest& request) const {
    // Light hinting only moves outlines up and down, so it sharpens them without disturbing the spacing.
    constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP;
    FT_Face face = mHandles->Face;
    FT_Glyph glyph = nullptr;
    // With a resolution of 0 FreeType assumes 72 dpi, where a point is a pixel. `FT_Get_Glyph`
    // copies the outline out of the face's slot, so the stroker can replace it.
    if (FT_Set_Char_Size(face, 0, ToFixed(request.PixelSize), 0, 0) != 0 ||
        FT_Load_Glyph(face, index, LOAD_FLAGS) != 0 || FT_Get_Glyph(face->glyph, &glyph) != 0) {
        return {};
    }
    if (request.Outline > 0) {
        FT_Stroker_Set(mHandles->Stroker, ToFixed(request.Outline), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                       0);
        FT_Glyph_StrokeBorder(&glyph, mHandles->Stroker, /*inside=*/0, /*destroy=*/1);
    }
    // Shifts the outline within its pixel before rendering: a fraction of 0.25 is 16
    // sixty-fourths.
    const FT_Vector pen{ToFixed(request.PenFraction), 0};
    GlyphBitmap bitmap;
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &pen, /*destroy=*/1) == 0) {
        bitmap = CopyBitmap(*reinterpret_cast<FT_BitmapGlyph>(glyph));
    }
    // On success the bitmap has replaced the outline, on failure the outline is still there;
    // either way one glyph is left to free.
    FT_Done_Glyph(glyph);
    return bitmap;
}

} // namespace Platform
