/*
 * Keeps rasterized glyphs in one texture, packed into shelves. `Find` rounds a request to a key
 * and, for a new key, has the glyph drawn and stored; the result is remembered even when it is
 * empty. When the sheet runs out of room, glyphs that are new stay empty until `BeginFrame` starts
 * the sheet over and raises the generation.
 */
#include "platform/ui/text/GlyphCache.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Texture.h"

namespace Platform {
namespace {

constexpr int SHEET_SIDE = 2048;
/// A blank rim around each glyph keeps filtering from reaching its neighbours.
constexpr int RIM = 1;
// Rounding heights up lets glyphs of similar height share a shelf: 21 and 23 both go on one of 24.
constexpr int SHELF_STEP = 4;
/// Sizes and outline widths that are closer than one of these steps of a pixel share their bitmap.
constexpr float SIZE_STEPS = 2;

struct Key {
    uint32_t Typeface = 0;
    uint32_t Index = 0;
    uint16_t Size = 0;
    uint8_t Outline = 0;
    uint8_t Pen = 0;

    friend bool operator==(Key, Key) = default;
};

struct KeyHash {
    size_t operator()(Key key) const {
        // Fields may overlap here, which costs no more than a collision, since equality compares
        // the whole key.
        return (size_t{key.Typeface} << 52) ^ (size_t{key.Index} << 32) ^ (size_t{key.Size} << 16) ^
               (size_t{key.Outline} << 8) ^ key.Pen;
    }
};

/// A row of the sheet, filled from the left with glyphs of about one height.
struct Shelf {
    int Top = 0;
    int Height = 0;
    int Used = 0;
};

struct CacheState {
    Texture Sheet{glm::ivec2(SHEET_SIDE)};
    std::unordered_map<Key, CachedGlyph, KeyHash> Glyphs;
    std::vector<Shelf> Shelves;
    uint32_t Generation = 1;
    bool IsFull = false;
};

// The state, its texture included, is created at the first call.
CacheState& State() {
    static CacheState state;
    return state;
}

std::optional<glm::ivec2> Reserve(glm::ivec2 size) {
    std::vector<Shelf>& shelves = State().Shelves;
    const int height = (size.y + SHELF_STEP - 1) / SHELF_STEP * SHELF_STEP;
    auto shelf = std::ranges::find_if(
        shelves, [&](const Shelf& open) { return open.Height == height && open.Used + size.x <= SHEET_SIDE; });
    if (shelf == shelves.end()) {
        // Shelves are stacked without gaps, so the end of the last one is the first free row.
        const int top = shelves.empty() ? 0 : shelves.back().Top + shelves.back().Height;
        if (top + height > SHEET_SIDE) {
            return std::nullopt;
        }
        shelf = shelves.insert(shelves.end(), {top, height});
    }
    const glm::ivec2 origin(shelf->Used, shelf->Top);
    shelf->Used += size.x;
    return origin;
}

std::vector<uint8_t> WithRim(const GlyphBitmap& bitmap) {
    const glm::ivec2 size = bitmap.Size + 2 * RIM;
    // The bytes start as zeros, so what the copy leaves out is the blank rim. It is written along
    // with the glyph and covers what the sheet held there before.
    std::vector<uint8_t> bytes(static_cast<size_t>(size.x) * size.y);
    for (ptrdiff_t row = 0; row < bitmap.Size.y; ++row) {
        std::copy_n(bitmap.Coverage.begin() + row * bitmap.Size.x, bitmap.Size.x,
                    bytes.begin() + (row + RIM) * size.x + RIM);
    }
    return bytes;
}

CachedGlyph Store(const GlyphBitmap& bitmap) {
    const glm::ivec2 size = bitmap.Size + 2 * RIM;
    // A glyph without pixels or one larger than the sheet does not mark the sheet as full, because
    // starting over would not make it fit.
    if (bitmap.Coverage.empty() || std::max(size.x, size.y) > SHEET_SIDE) {
        return {};
    }
    const std::optional<glm::ivec2> origin = Reserve(size);
    if (!origin) {
        State().IsFull = true;
        return {};
    }
    State().Sheet.Write(*origin, size, WithRim(bitmap));

    // The bearing gives the bitmap's top left. For a bearing of (2, 15) and a bitmap of 10 by 20,
    // the rim makes the size 12 by 22 and the corner (1, -6).
    const glm::vec2 bottomLeft(bitmap.Bearing.x - RIM, bitmap.Bearing.y + RIM - size.y);
    const glm::vec2 first = glm::vec2(*origin) / float{SHEET_SIDE};
    const glm::vec2 last = glm::vec2(*origin + size) / float{SHEET_SIDE};
    // The vertical texture coordinates are swapped: rows run downward in the sheet, while the
    // box's y points up.
    return {Box::FromSize(bottomLeft, size), {{first.x, last.y}, {last.x, first.y}}};
}

} // namespace

const Texture& GlyphCache::Sheet() {
    return State().Sheet;
}

CachedGlyph GlyphCache::Find(const Glyph& glyph, const GlyphRequest& request) {
    // A tween can overshoot below 0, and as an unsigned key that would be a glyph of a gigabyte.
    if (!(request.PixelSize > 0)) {
        // The negated comparison also turns away NaN.
        return {};
    }
    // A size of 20.3 becomes 41 half pixels, drawn at 20.5. Sizes under a quarter of a pixel round
    // to 0 and stay empty.
    const Key key{glyph.Face->Id(), glyph.Index, static_cast<uint16_t>(std::lround(request.PixelSize * SIZE_STEPS)),
                  static_cast<uint8_t>(std::lround(request.Outline * SIZE_STEPS)),
                  static_cast<uint8_t>(request.PenFraction * PEN_STEPS)};
    const auto [entry, isNew] = State().Glyphs.try_emplace(key);
    if (isNew && key.Size != 0) {
        // Drawn from the key's values rather than the request's, so the shared bitmap does not
        // depend on which request came first.
        const GlyphRequest rounded{static_cast<float>(key.Size) / SIZE_STEPS, static_cast<float>(key.Pen) / PEN_STEPS,
                                   static_cast<float>(key.Outline) / SIZE_STEPS};
        entry->second = Store(glyph.Face->Rasterize(glyph.Index, rounded));
    }
    return entry->second;
}

uint32_t GlyphCache::Generation() {
    return State().Generation;
}

void GlyphCache::BeginFrame() {
    CacheState& state = State();
    // Starting over waits for a new frame, since glyphs handed out during the last one still point
    // to their places in the sheet. A changed generation tells holders that those places no longer
    // count.
    if (state.IsFull) {
        state.Glyphs.clear();
        state.Shelves.clear();
        state.IsFull = false;
        ++state.Generation;
    }
}

} // namespace Platform
