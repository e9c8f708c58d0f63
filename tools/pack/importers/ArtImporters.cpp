/*
 * Turns SVG drawings into textures: one drawing into a picture, or a folder of them into sprites
 * on a shared page. For the page, each drawing becomes a Tile, whose Entry gets its name, sizes
 * and slice in DrawTile and its place in SetInRows. ImportAtlas sorts the tiles by height, lets
 * ChooseWidth try the row widths, and lays them out once more at the chosen one before it pastes
 * pixels and copies entries.
 */
#include "tools/pack/importers/ArtImporters.h"

#include <algorithm>
#include <sstream>

#include "platform/graphics/Texture.h"
#include "platform/ui/drawing/Atlas.h"
#include "serialization/ByteStream.h"
#include "tools/pack/ImportJob.h"
#include "tools/pack/importers/SvgDrawing.h"

namespace Game {
namespace {

using Platform::AtlasSheet;
using Platform::Bitmap;

/// Art stays sharp in a window of twice the design size.
constexpr float USUAL_SCALE = 2;
constexpr float LONGEST_PICTURE_SIDE = 2048;
constexpr std::string_view SVG_ENDING = ".svg";

/// A sprite's edge is repeated this far around it, and its slot starts on a multiple of twice that, so that neither
/// filtering nor the first few mipmaps mix neighbours.
constexpr int BLEED = 4;
constexpr int SLOT_STEP = 2 * BLEED;

struct AtlasOptions {
    float Scale = USUAL_SCALE;

    static constexpr auto Fields() { return std::tuple{Quarn::Field{"Scale", &AtlasOptions::Scale}}; }
};

struct Tile {
    AtlasSheet::Entry Entry;
    Bitmap Pixels;

    // The pixels with a bleed on both sides, rounded up to a multiple of SLOT_STEP: a side of 30
    // gives (30 + 8 + 7) / 8 * 8 = 40.
    glm::ivec2 SlotSize() const { return (Entry.PixelSize + 2 * BLEED + SLOT_STEP - 1) / SLOT_STEP * SLOT_STEP; }
};

Platform::Insets ReadSlice(const SvgDrawing& drawing) {
    const std::optional<std::string> text = drawing.RootAttribute("data-slice");
    Platform::Insets slice;
    if (!text) {
        return slice;
    }
    std::istringstream words(*text);
    std::string rest;
    // Reading into `rest` succeeds only if a fifth word follows, so this accepts exactly four
    // numbers.
    if (!(words >> slice.Left >> slice.Top >> slice.Right >> slice.Bottom) || words >> rest ||
        std::min({slice.Left, slice.Top, slice.Right, slice.Bottom}) < 0 ||
        Platform::Box{{0, 0}, drawing.Size()}.Inset(slice).IsEmpty()) {
        drawing.Place().Fail("data-slice must be \"left top right bottom\", and leave some of the drawing between");
    }
    return slice;
}

Tile DrawTile(ImportJob& job, const std::string& path, float scale) {
    const SvgDrawing drawing(job, path);
    const size_t nameStart = path.rfind('/') + 1;
    // "art/ui/ok.svg" gives "ok": the name starts at 7 and has 13 - 7 - 4 = 2 characters. Size is
    // in the drawing's own units, while PixelSize below is what the scale made of it.
    Tile tile{{.Name = path.substr(nameStart, path.size() - nameStart - SVG_ENDING.size()),
               .Size = drawing.Size(),
               .Slice = ReadSlice(drawing)},
              Bitmap::Decode(drawing.ToPng(scale))};
    tile.Entry.PixelSize = {tile.Pixels.Width(), tile.Pixels.Height()};
    return tile;
}

/// Sets the tiles, highest first, into rows of at most this width, and answers the size that they take.
glm::ivec2 SetInRows(std::vector<Tile>& tiles, int width) {
    glm::ivec2 used(0);
    glm::ivec2 next(0);
    for (Tile& tile : tiles) {
        // A new row starts below all that is placed so far. At width 128, slots of 64 and 72 need
        // 136, so the second opens a row. A slot wider than `width` is placed all the same, and
        // `used.x` then exceeds `width`.
        if (next.x + tile.SlotSize().x > width) {
            next = {0, used.y};
        }
        tile.Entry.Origin = next + BLEED;
        used = glm::max(used, next + tile.SlotSize());
        next.x += tile.SlotSize().x;
    }
    return used;
}

/// The row width that wastes least, or 0 when no page holds the tiles.
int ChooseWidth(std::vector<Tile>& tiles) {
    constexpr int WIDTH_STEP = 64;
    int bestWidth = 0;
    int bestArea = INT32_MAX;
    for (int width = WIDTH_STEP; width <= Bitmap::MAX_SIDE; width += WIDTH_STEP) {
        // Each try overwrites the origins in the tiles, so after the loop they belong to the last
        // width tried, not to the best.
        const glm::ivec2 size = SetInRows(tiles, width);
        // The sides are checked before the area is formed. Of equal areas the narrower width
        // stays, as it came first.
        if (std::max(size.x, size.y) <= Bitmap::MAX_SIDE && size.x * size.y < bestArea) {
            bestWidth = width;
            bestArea = size.x * size.y;
        }
    }
    return bestWidth;
}

void PasteWithBleed(Bitmap& page, const Tile& tile) {
    const glm::ivec2 corner = tile.Entry.Origin - BLEED;
    const glm::ivec2 slot = tile.SlotSize();
    for (int y = 0; y < slot.y; ++y) {
        // Clamping repeats the edge pixels outwards. For a sprite 30 wide in a slot of 40, columns
        // 0 to 3 copy its column 0, 4 to 33 hold the sprite, and 34 to 39 copy column 29, so the
        // slack from rounding is filled as well.
        const int row = std::clamp(y - BLEED, 0, tile.Pixels.Height() - 1);
        for (int x = 0; x < slot.x; ++x) {
            page.At(corner.x + x, corner.y + y) =
                tile.Pixels.At(std::clamp(x - BLEED, 0, tile.Pixels.Width() - 1), row);
        }
    }
}

AtlasOptions ReadOptions(ImportJob& job) {
    const std::vector<std::string> files = job.List(job.SourcePath(), "atlas.yaml");
    return files.empty() ? AtlasOptions{} : Platform::Read<AtlasOptions>(job.ReadYaml(files.front()));
}

} // namespace

void ImportPicture(ImportJob& job) {
    const SvgDrawing drawing(job, job.SourcePath());
    // A drawing of 800 by 600 could grow 2.56 times and gets 2; one of 1920 by 1080 is held to
    // about 1.07, which makes it 2048 by 1152.
    const float scale = std::min(USUAL_SCALE, LONGEST_PICTURE_SIDE / std::max(drawing.Size().x, drawing.Size().y));
    // A picture that had to be limited is a backdrop. It never shows small, and mipmaps would slow every one of its
    // pixels.
    const Platform::TextureOptions options{.HasMipmaps = scale == USUAL_SCALE};
    Quarn::ByteStream payload;
    Platform::Texture::Store(payload, Bitmap::Decode(drawing.ToPng(scale)), options);
    job.Emit(job.AssetPath(), Platform::Texture::TYPE_NAME, payload);
}

void ImportAtlas(ImportJob& job) {
    const AtlasOptions options = ReadOptions(job);
    std::vector<Tile> tiles;
    for (const std::string& path : job.List(job.SourcePath(), SVG_ENDING)) {
        tiles.push_back(DrawTile(job, path, options.Scale));
    }
    // Stable, so that tiles of equal height keep the order of the listing and the page comes out
    // the same each time.
    std::ranges::stable_sort(tiles, std::greater(), [](const Tile& tile) { return tile.SlotSize().y; });
    const int width = ChooseWidth(tiles);
    // No tiles take no area, for which ChooseWidth answers 64 and not 0, hence the separate test.
    if (tiles.empty() || width == 0) {
        job.PlaceIn(job.SourcePath(), 1).Fail(tiles.empty() ? "the atlas has no drawings" : "the atlas is too large");
    }

    // Needed for its effect on the tiles too: it puts back the origins for the chosen width.
    const glm::ivec2 size = SetInRows(tiles, width);
    AtlasSheet sheet{Bitmap(size.x, size.y)};
    for (const Tile& tile : tiles) {
        PasteWithBleed(sheet.Page, tile);
        sheet.Entries.push_back(tile.Entry);
        job.DeclarePart(tile.Entry.Name, Platform::Sprite::TYPE_NAME);
    }
    Quarn::ByteStream payload;
    sheet.WriteTo(payload);
    job.Emit(job.SourcePath(), Platform::Atlas::TYPE_NAME, payload);
}

} // namespace Game
