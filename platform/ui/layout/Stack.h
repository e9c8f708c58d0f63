#pragma once

#include <vector>

#include "platform/ui/layout/Layout.h"

namespace Platform {

/// Lines up the children one after the other. Each cell spans the whole breadth, across which a smaller child is
/// placed by its own `At`.
class Stack : public Layout {
public:
    static constexpr std::string_view MAIN_FIELD = "Gap";

    float Gap = 0;

    static constexpr auto Fields() { return std::tuple_cat(Layout::Fields(), std::tuple{Field{"Gap", &Stack::Gap}}); }

protected:
    struct Cell {
        Rect* Item = nullptr;
        float Length = 0;
        bool Fills = false;
    };

    /// The length of all cells and the gaps between them.
    float TotalLength() const;
    /// Divides what the other cells leave of `length` among those that fill.
    void ShareOut(float length);

    /// Valid only within the call that measures them; kept for its memory.
    std::vector<Cell> mCells;
};

/// From left to right.
class Row final : public Stack {
public:
    void PlaceItems(const Box& area) override;

protected:
    float NaturalWidth() override;
    float NaturalHeight(float width) override;

private:
    void MeasureCells();
};

/// From top to bottom.
class Column final : public Stack {
public:
    void PlaceItems(const Box& area) override;

protected:
    float NaturalWidth() override;
    float NaturalHeight(float width) override;

private:
    void MeasureCells(float width);
};

} // namespace Platform
