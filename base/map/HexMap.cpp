/*
 * Keeps the tiles in one flat array, where a position's index is its row times the width plus its
 * column. Steps and distances are worked out in cube coordinates, where they do not depend on the
 * row, and turned back into column and row to look up the byte. The searches return the first
 * usable tile they meet, so the order of their loops and of the neighbour list is part of the
 * result.
 */
#include "base/map/HexMap.h"

#include <algorithm>
#include <limits>

#include "base/logging/FDebug.h"

namespace Quarn {
namespace {

// Compares with 0 because the remainder of a negative odd row is -1, not 1.
bool IsOdd(int32_t row) {
    return row % 2 != 0;
}

} // namespace

HexMap& HexMap::SetData(int32_t width, std::span<const uint8_t> tiles) {
    if (width <= 0) {
        throw ArgumentError(fmt::format("invalid map width: {}", width));
    }
    // Copies into a new vector first, as `tiles` may be a view of this map's own tiles.
    mTiles = std::vector<uint8_t>(tiles.begin(), tiles.end());
    mWidth = width;
    // Rounds down: 10 tiles at width 4 give 2 rows, and the last 2 tiles lie outside `IsValid`.
    mHeight = static_cast<int32_t>(mTiles.size()) / width;
    return *this;
}

HexMap& HexMap::SetSize(int32_t newWidth, int32_t newHeight) {
    // In 64 bits, since 65536 x 65536 would wrap to 0 in 32. The signs are tested separately
    // because two negative sides have a positive product.
    const int64_t count = int64_t{newWidth} * newHeight;
    if (newWidth < 0 || newHeight < 0 || count > std::numeric_limits<int32_t>::max()) {
        throw ArgumentError(fmt::format("invalid map size: {}x{}", newWidth, newHeight));
    }
    std::vector<uint8_t> tiles(static_cast<size_t>(count));
    for (ptrdiff_t row = 0; row < std::min(mHeight, newHeight); ++row) {
        // The row offset differs between the arrays: from width 3 to width 2, row 1 moves from
        // index 3 to index 2, and its third tile is dropped.
        std::copy_n(mTiles.begin() + row * mWidth, std::min(mWidth, newWidth), tiles.begin() + row * newWidth);
    }
    mTiles = std::move(tiles);
    mWidth = newWidth;
    mHeight = newHeight;
    return *this;
}

bool HexMap::IsValid(HexMapPos pos, uint8_t flags) const {
    // Has to come before the index, which for column -1 would be that of the last tile in the row
    // before.
    if (!IsValid(pos)) {
        return false;
    }
    const uint8_t tile = mTiles[PosToIndex(pos)];
    return flags == 0 ? tile == 0 : (tile & flags) != 0;
}

bool HexMap::IsValid(HexMapPos pos, uint8_t flags, uint8_t size) const {
    if (size <= 1) {
        return IsValid(pos, flags);
    }
    if (size == 2) {
        return std::ranges::all_of(GetNearestPos(pos), [&](HexMapPos neighbour) { return IsValid(neighbour, flags); });
    }
    const HexMapCubePos centre(pos);
    // The range leans to the negative side: size 3 covers the steps -3 to 2 on both axes, 36 tiles
    // in all.
    for (int32_t x = -size; x < size; ++x) {
        for (int32_t y = -size; y < size; ++y) {
            if (!IsValid(centre.Moved(x, y).ToPos(), flags)) {
                return false;
            }
        }
    }
    return true;
}

std::array<HexMapPos, HexMap::NEIGHBOUR_COUNT> HexMap::GetNearestPos(HexMapPos pos) {
    const HexMapCubePos centre(pos);
    const auto step = [&](int32_t x, int32_t y) { return centre.Moved(x, y).ToPos(); };
    // For (2,1) this gives (3,1), (3,0), (2,0), (1,1), (2,2), (3,2). `BestStep` settles ties by
    // this order.
    return {step(1, 0), step(1, -1), step(0, -1), step(-1, 0), step(-1, 1), step(0, 1)};
}

void HexMap::GetNearestPos(HexMapPos pos, std::span<HexMapPos> result) {
    FDebug::Assert(result.size() >= NEIGHBOUR_COUNT, "result must length greater 6");
    std::ranges::copy(GetNearestPos(pos), result.begin());
}

std::optional<HexMapPos> HexMap::FindNearValidPos(HexMapPos pos, uint8_t flags) const {
    if (IsValid(pos, flags)) {
        return pos;
    }
    for (const HexMapPos neighbour : GetNearestPos(pos)) {
        if (IsValid(neighbour, flags)) {
            return neighbour;
        }
    }
    // Each square contains the smaller ones, already searched in vain, so a hit lies on its rim.
    // From a start on the map, a reach below the tile count covers every tile.
    for (int64_t reach = 0; reach < std::ssize(mTiles); ++reach) {
        if (const auto found = FindInSquare(pos, reach, flags)) {
            return found;
        }
    }
    return std::nullopt;
}

FVector2 HexMap::MapToWorldPos(HexMapPos pos) const {
    const float x = TileSize.InnerRadius_x2 * static_cast<float>(pos.X);
    return {IsOdd(pos.Y) ? x + TileSize.InnerRadius : x, TileSize.RadiusMulOneHalf * static_cast<float>(pos.Y)};
}

HexMapPos HexMap::WorldToMapPos(FVector2 point) const {
    // The row comes first, because it decides whether the half-tile shift must be taken off the
    // column.
    const int32_t row = RoundToInt(point.Y / TileSize.RadiusMulOneHalf);
    const float x = IsOdd(row) ? point.X - TileSize.InnerRadius : point.X;
    return {RoundToInt(x / TileSize.InnerRadius_x2), row};
}

int32_t HexMap::Distance(HexMapPos from, HexMapPos to) {
    const int32_t x = WrapSub(HexMapCubePos(from).X, HexMapCubePos(to).X);
    const int32_t y = WrapSub(from.Y, to.Y);
    // The sum stands for the difference in Z. From (0,0) to (2,3) the differences are -1 and -3,
    // their sum is -4, and the distance is 4.
    return std::max({WrapAbs(x), WrapAbs(y), WrapAbs(WrapAdd(x, y))});
}

std::string HexMap::GetFormatString() const {
    std::string text;
    for (int32_t y = 0; y < mHeight; ++y) {
        for (int32_t x = 0; x < mWidth; ++x) {
            text += fmt::format("[{},{}:{}]", x, y, (*this)[{x, y}]);
        }
        text += '\n';
    }
    return text;
}

size_t HexMap::CheckedIndex(HexMapPos pos) const {
    const int32_t index = PosToIndex(pos);
    // Both ends are tested, but not the column: at width 4, (-1,1) passes as index 3.
    if (index < 0 || index >= std::ssize(mTiles)) {
        throw IndexError("tile outside the map: " + pos.ToString());
    }
    return static_cast<size_t>(index);
}

// Scans from the bottom right to the top left, so around (2,2) with reach 1 it tries (3,3) first
// and (1,1) last. A square wholly off the map leaves a range empty and finds nothing.
std::optional<HexMapPos> HexMap::FindInSquare(HexMapPos centre, int64_t reach, uint8_t flags) const {
    // Cut to the map, or a full one would cost the cube of its tile count.
    const int64_t firstRow = std::max<int64_t>(centre.Y - reach, 0);
    const int64_t lastRow = std::min<int64_t>(centre.Y + reach, mHeight - 1);
    const int64_t firstColumn = std::max<int64_t>(centre.X - reach, 0);
    const int64_t lastColumn = std::min<int64_t>(centre.X + reach, mWidth - 1);
    for (int64_t y = lastRow; y >= firstRow; --y) {
        for (int64_t x = lastColumn; x >= firstColumn; --x) {
            const HexMapPos pos{static_cast<int32_t>(x), static_cast<int32_t>(y)};
            if (IsValid(pos, flags)) {
                return pos;
            }
        }
    }
    return std::nullopt;
}

} // namespace Quarn
