#pragma once

#include "platform/Maths.h"
#include "platform/ui/layout/Layout.h"

namespace Platform {

/// Sets the children into cells of one size, from left to right and then downward.
class Grid final : public Layout {
public:
    static constexpr std::string_view MAIN_FIELD = "Cell";

    Vec2 Cell{100};
    Vec2 Gap{0};
    /// The most cells in a row; 0 for as many as fit.
    int Columns = 0;

    static constexpr auto Fields() {
        return std::tuple_cat(Layout::Fields(), std::tuple{Field{"Cell", &Grid::Cell}, Field{"Gap", &Grid::Gap},
                                                           Field{"Columns", &Grid::Columns}});
    }

    void PlaceItems(const Box& area) override;

protected:
    float NaturalWidth() override;
    float NaturalHeight(float width) override;

private:
    int ItemCount() const;
    int ColumnsIn(float width) const;
    /// The size of all the cells together.
    Vec2 BlockSize(int columns) const;
};

} // namespace Platform
