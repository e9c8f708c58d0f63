#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/map/HexMapPos.h"
#include "base/math/FVector2.h"

namespace Quarn {

/// The measures of a tile that stands on a corner.
struct HexMapTileSize {
    float Radius = 0;
    float InnerRadius = 0;
    /// From one column to the next.
    float InnerRadius_x2 = 0;
    /// From one row to the next.
    float RadiusMulOneHalf = 0;

    static const HexMapTileSize Default;

    constexpr HexMapTileSize() = default;
    constexpr explicit HexMapTileSize(float radius)
        : Radius(radius),
          InnerRadius(radius * COS_30_DEGREES),
          InnerRadius_x2(InnerRadius + InnerRadius),
          RadiusMulOneHalf(radius * 1.5F) {}

private:
    static constexpr float COS_30_DEGREES = 0.866025F;
};

inline constexpr HexMapTileSize HexMapTileSize::Default{0.8F};

/// A grid of hexagonal tiles with one flag byte each, row after row. Its queries allocate nothing, and search in a
/// fixed order on which battles depend.
///
/// The meaning of the bits is the user's. Under the mask 0 a tile is usable when its byte is 0; under any other mask,
/// when it has one of the mask's bits.
class HexMap {
public:
    static constexpr size_t NEIGHBOUR_COUNT = 6;

    HexMapTileSize TileSize = HexMapTileSize::Default;

    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }
    std::span<uint8_t> Tiles() { return mTiles; }
    std::span<const uint8_t> Tiles() const { return mTiles; }

    /// Only the flat index is checked: a column beyond the width reaches into the next row.
    uint8_t& operator[](HexMapPos pos) { return mTiles[CheckedIndex(pos)]; }
    uint8_t operator[](HexMapPos pos) const { return mTiles[CheckedIndex(pos)]; }

    HexMapPos IndexToPos(int32_t index) const { return {WrapMod(index, mWidth), WrapDiv(index, mWidth)}; }
    int32_t PosToIndex(HexMapPos pos) const { return WrapAdd(pos.X, WrapMul(pos.Y, mWidth)); }

    HexMap& SetData(int32_t width, std::span<const uint8_t> tiles);

    /// Tiles keep their place, and new ones are 0.
    HexMap& SetSize(int32_t newWidth, int32_t newHeight);

    /// Whether the tile lies on the map.
    bool IsValid(HexMapPos pos) const { return pos.X >= 0 && pos.X < mWidth && pos.Y >= 0 && pos.Y < mHeight; }

    /// Whether it lies on the map and is usable.
    bool IsValid(HexMapPos pos, uint8_t flags) const;

    /// Whether something of this size has room. Up to 1 it needs the tile; 2 needs the six neighbours but not the tile
    /// itself; a larger size needs a parallelogram of twice as many tiles a side.
    bool IsValid(HexMapPos pos, uint8_t flags, uint8_t size) const;

    /// The neighbours, on the map or not: first the right one, then on through the row before.
    static std::array<HexMapPos, NEIGHBOUR_COUNT> GetNearestPos(HexMapPos pos);
    static void GetNearestPos(HexMapPos pos, std::span<HexMapPos> result);

    /// The tile itself if it is usable, else a neighbour, else the first one in ever wider squares around it.
    std::optional<HexMapPos> FindNearValidPos(HexMapPos pos, uint8_t flags) const;

    /// The usable neighbour of `from` that is closest to `to`; the earlier one wins a tie.
    std::optional<HexMapPos> GetNextStepValidPos(HexMapPos from, HexMapPos to, uint8_t flags) const {
        return BestStep(from, to, flags, [](HexMapPos) { return false; });
    }

    /// The same, leaving out the tiles that the set `Contains`.
    template <class Set>
    std::optional<HexMapPos> GetNextStepValidPos(HexMapPos from, HexMapPos to, uint8_t flags,
                                                 const Set& blackPoints) const {
        return BestStep(from, to, flags, [&](HexMapPos pos) { return blackPoints.Contains(pos); });
    }

    /// The centre of the tile.
    FVector2 MapToWorldPos(HexMapPos pos) const;

    /// The nearest row, and the nearest tile in it; it may lie off the map.
    HexMapPos WorldToMapPos(FVector2 point) const;

    /// In steps, whatever is in the way.
    static int32_t Distance(HexMapPos from, HexMapPos to);

    /// For debugging: one line per row, each tile as "[column,row:flags]".
    std::string GetFormatString() const;

private:
    size_t CheckedIndex(HexMapPos pos) const;
    std::optional<HexMapPos> FindInSquare(HexMapPos centre, int64_t reach, uint8_t flags) const;

    template <class Predicate>
    std::optional<HexMapPos> BestStep(HexMapPos from, HexMapPos to, uint8_t flags, Predicate isExcluded) const {
        std::optional<HexMapPos> best;
        for (const HexMapPos step : GetNearestPos(from)) {
            if (IsValid(step, flags) && !isExcluded(step) && (!best || Distance(step, to) < Distance(*best, to))) {
                best = step;
            }
        }
        return best;
    }

    std::vector<uint8_t> mTiles;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
};

} // namespace Quarn
