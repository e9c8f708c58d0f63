#pragma once

#include <cstdint>

#include "platform/ui/Box.h"
#include "platform/ui/text/Typeface.h"

namespace Platform {

class Texture;

struct CachedGlyph {
    /// In pixels from the pen; empty when there is nothing to draw.
    Box Area;
    /// Its place on the sheet, as in a `Quad`.
    Box Source;
};

/// Keeps every glyph that is on the screen on one sheet, in the very size in which it is shown. When the sheet is full
/// it starts afresh, and what was found on it before is void.
class GlyphCache {
public:
    /// Pen positions within a pixel that are told apart.
    static constexpr int PEN_STEPS = 4;

    /// One byte of coverage per pixel, in the red channel.
    static const Texture& Sheet();
    /// A glyph that finds no room is empty until the next frame.
    static CachedGlyph Find(const Glyph& glyph, const GlyphRequest& request);

    /// Changes whenever the sheet starts afresh.
    static uint32_t Generation();
    /// Empties the sheet if the last frame filled it. No draw may be pending.
    static void BeginFrame();
};

} // namespace Platform
