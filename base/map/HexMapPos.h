#pragma once

#include <cstdint>
#include <string>

#include "base/math/Arithmetic.h"

namespace Quarn {

/// A tile as column and row. Odd rows are shifted right by half a tile.
struct HexMapPos {
    int32_t X = 0;
    int32_t Y = 0;

    friend bool operator==(const HexMapPos&, const HexMapPos&) = default;

    constexpr uint32_t GetHashCode() const { return static_cast<uint32_t>(X) + static_cast<uint32_t>(Y) * 397; }
    std::string ToString() const { return std::to_string(X) + ',' + std::to_string(Y); }
};

/// A tile in cube coordinates, where X + Y + Z is 0 and a neighbour is the same step away in every row.
struct HexMapCubePos {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Z = 0;

    constexpr HexMapCubePos() = default;
    constexpr HexMapCubePos(int32_t x, int32_t y, int32_t z) : X(x), Y(y), Z(z) {}
    constexpr explicit HexMapCubePos(HexMapPos pos)
        : X(WrapSub(pos.X, pos.Y / 2)), Y(pos.Y), Z(WrapSub(WrapNeg(X), Y)) {}

    constexpr HexMapPos ToPos() const { return {WrapAdd(X, Y / 2), Y}; }

    /// The tile that lies so many steps away along the X and Y axes.
    constexpr HexMapCubePos Moved(int32_t x, int32_t y) const {
        return {WrapAdd(X, x), WrapAdd(Y, y), WrapSub(Z, WrapAdd(x, y))};
    }

    friend bool operator==(const HexMapCubePos&, const HexMapCubePos&) = default;

    std::string ToString() const { return std::to_string(X) + ',' + std::to_string(Y) + ',' + std::to_string(Z); }
};

} // namespace Quarn
