/*
 * Measures and places cells of one size in rows. Measuring and placing share `ColumnsIn` and
 * `BlockSize`, so the height reported for a width matches the rows later placed in that width.
 * Items are counted afresh for each measurement, and no result is kept.
 */
#include "platform/ui/layout/Grid.h"

#include <algorithm>

#include "platform/ui/Rect.h"

namespace Platform {

int Grid::ItemCount() const {
    int count = 0;
    GetRect().ForEachItem([&](Rect&) { ++count; });
    return count;
}

int Grid::ColumnsIn(float width) const {
    // A grid that is fitted to its cells must not lose a column to rounding.
    constexpr float TOLERANCE = 0.01F;
    constexpr float MOST_COLUMNS = 10000;
    // n cells hold n - 1 gaps, so one more gap makes the division exact: width 320 with cells of
    // 100 and gaps of 10 gives 330 / 110, three columns.
    const float fitting = (width + Gap.x + TOLERANCE) / std::max(Cell.x + Gap.x, 1.0F);
    return static_cast<int>(
        std::max(1.0F, std::min(fitting, Columns > 0 ? static_cast<float>(Columns) : MOST_COLUMNS)));
}

Vec2 Grid::BlockSize(int columns) const {
    const int count = ItemCount();
    const Vec2 cells(std::min(count, columns), (count + columns - 1) / columns);
    return count == 0 ? Vec2(0) : cells * (Cell + Gap) - Gap;
}

float Grid::NaturalWidth() {
    return BlockSize(Columns > 0 ? Columns : std::max(1, ItemCount())).x + Padding.Total().x;
}

float Grid::NaturalHeight(float width) {
    return BlockSize(ColumnsIn(width - Padding.Total().x)).y + Padding.Total().y;
}

void Grid::PlaceItems(const Box& area) {
    const int columns = ColumnsIn(area.Size().x);
    const Vec2 block = BlockSize(columns);
    // The y axis points up, so the first row starts one cell below the block's top.
    const Vec2 firstCell = area.PointAt(Align.Share) - block * Align.Share + Vec2(0, block.y - Cell.y);
    int index = 0;
    GetRect().ForEachItem([&](Rect& item) {
        const Vec2 steps(index % columns, -(index / columns));
        item.Place(Box::FromSize(firstCell + steps * (Cell + Gap), Cell));
        ++index;
    });
}

} // namespace Platform
