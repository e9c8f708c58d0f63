#include "platform/ui/drawing/Sprite.h"

#include <array>

namespace Platform {
namespace {

constexpr size_t BANDS = 3;

/// The corners on the diagonal of a box that is cut into nine.
using Cuts = std::array<glm::vec2, BANDS + 1>;

Cuts CutAt(const Box& box, const Insets& rim, glm::vec2 scale) {
    return {box.Min, box.Min + glm::vec2(rim.Left, rim.Bottom) * scale, box.Max - glm::vec2(rim.Right, rim.Top) * scale,
            box.Max};
}

Box Piece(const Cuts& cuts, size_t column, size_t row) {
    return {{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
}

float RimScale(const SpriteDraw& draw) {
    float scale = draw.SliceScale;
    for (int axis = 0; axis < 2; ++axis) {
        if (const float rim = draw.Picture->Slice.Total()[axis]; rim > 0) {
            scale = std::min(scale, draw.Area.Size()[axis] / rim);
        }
    }
    return scale;
}

/// Blocks of one colour meet, such as the four that darken the screen around a spotlight. Their shared edge may fall on
/// the middle of a pixel, where the rounded corner of one and the far edge of the other would leave a seam of light
/// between them; so both edges of a block are put between pixels. A block thinner than a pixel keeps its size.
Box OnPixels(const Box& area, const Placement& placement) {
    const Mapping& toScreen = placement.ToScreen;
    if (!toScreen.IsUpright() || toScreen.AxisX.x != placement.RestingScale) {
        return area;
    }
    const Mapping toArea = toScreen.Inverse();
    const auto snap = [&](glm::vec2 point) { return toArea.Point(glm::floor(toScreen.Point(point) + 0.5F)); };
    const Box snapped{snap(area.Min), snap(area.Max)};
    return snapped.IsEmpty() ? area : snapped;
}

} // namespace

void DrawSprite(DrawList& list, const SpriteDraw& draw, const Placement& placement) {
    const Pixel color = ToPixel(draw.Tint);
    if (color.A == 0 || draw.Area.IsEmpty()) {
        return;
    }
    std::array<Quad, BANDS * BANDS> quads;
    size_t count = 0;
    const auto add = [&](const Box& area, const Box& source) {
        const Quad whole{area, source, color};
        if (!(draw.Window ? area.Intersection(*draw.Window) : area).IsEmpty()) {
            quads[count++] = draw.Window ? whole.Cut(*draw.Window) : whole;
        }
    };

    const Sprite* const sprite = draw.Picture;
    if (sprite != nullptr && sprite->IsSliced()) {
        const Cuts areas = CutAt(draw.Area, sprite->Slice, glm::vec2(RimScale(draw)));
        const Cuts sources = CutAt(sprite->Source, sprite->Slice, sprite->Source.Size() / sprite->Size);
        for (size_t piece = 0; piece < quads.size(); ++piece) {
            add(Piece(areas, piece % BANDS, piece / BANDS), Piece(sources, piece % BANDS, piece / BANDS));
        }
    } else if (sprite != nullptr) {
        add(draw.Area, sprite->Source);
    } else {
        add(OnPixels(draw.Area, placement), Box{});
    }
    list.Add(sprite != nullptr ? sprite->Page.get() : nullptr, std::span(quads).first(count), placement);
}

} // namespace Platform
