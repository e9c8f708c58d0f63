/*
 * Lines up items in a row or a column. Both first fill `mCells` with the lengths that the items
 * want, and when placing they then let `ShareOut` stretch or shrink the filling ones.
 * `TotalLength` and `ShareOut` work on whatever was measured last, so measuring has to come first.
 */
#include "platform/ui/layout/Stack.h"

#include <algorithm>

#include "platform/ui/Rect.h"

namespace Platform {

float Stack::TotalLength() const {
    // Starts one gap short because the loop adds a gap after the last cell too.
    float total = mCells.empty() ? 0 : -Gap;
    for (const Cell& cell : mCells) {
        total += cell.Length + Gap;
    }
    return total;
}

void Stack::ShareOut(float length) {
    float spare = length - TotalLength();
    float sharers = 0;
    for (const Cell& cell : mCells) {
        if (cell.Fills) {
            // What a filling cell asked for goes back into the pool. With a length of 300, gaps of
            // 10 and cells of 100, 40 (fills) and 20 (fills), the spare 120 becomes 180, and both
            // get 90.
            spare += cell.Length;
            ++sharers;
        }
    }
    for (Cell& cell : mCells) {
        if (cell.Fills) {
            // When the other cells already take more than the length, the filling ones shrink to
            // 0.
            cell.Length = std::max(0.0F, spare / sharers);
        }
    }
}

void Row::MeasureCells() {
    mCells.clear();
    GetRect().ForEachItem([&](Rect& item) {
        mCells.push_back({&item, item.WantedWidth(), item.Size.Width.Kind == Length::EKind::Fill});
    });
}

float Row::NaturalWidth() {
    MeasureCells();
    return TotalLength() + Padding.Total().x;
}

float Row::NaturalHeight(float width) {
    MeasureCells();
    // An item's height can depend on its width, so the widths are settled before the heights are
    // asked for.
    ShareOut(width - Padding.Total().x);
    float height = 0;
    for (const Cell& cell : mCells) {
        height = std::max(height, cell.Item->WantedHeight(cell.Length));
    }
    return height + Padding.Total().y;
}

void Row::PlaceItems(const Box& area) {
    MeasureCells();
    ShareOut(area.Size().x);
    // Filling cells normally leave nothing over; without them, `Align` decides how much of the
    // rest goes to the left.
    float left = area.Min.x + (area.Size().x - TotalLength()) * Align.Share.x;
    for (const Cell& cell : mCells) {
        cell.Item->Place({{left, area.Min.y}, {left + cell.Length, area.Max.y}});
        left += cell.Length + Gap;
    }
}

void Column::MeasureCells(float width) {
    mCells.clear();
    GetRect().ForEachItem([&](Rect& item) {
        mCells.push_back({&item, item.WantedHeight(width), item.Size.Height.Kind == Length::EKind::Fill});
    });
}

float Column::NaturalWidth() {
    float width = 0;
    GetRect().ForEachItem([&](Rect& item) { width = std::max(width, item.WantedWidth()); });
    return width + Padding.Total().x;
}

float Column::NaturalHeight(float width) {
    MeasureCells(width - Padding.Total().x);
    return TotalLength() + Padding.Total().y;
}

void Column::PlaceItems(const Box& area) {
    MeasureCells(area.Size().x);
    ShareOut(area.Size().y);
    // Goes down from the top, since y points up. A share of 1 leaves no room above the first cell.
    float top = area.Max.y - (area.Size().y - TotalLength()) * (1 - Align.Share.y);
    for (const Cell& cell : mCells) {
        cell.Item->Place({{area.Min.x, top - cell.Length}, {area.Max.x, top}});
        top -= cell.Length + Gap;
    }
}

} // namespace Platform
