/*
 * Fixes the geometry and the search rules of the hexagonal map: neighbour order, step distance,
 * conversion between world and tile, storage, room checks and the choice of the next tile. Tiles
 * lie in rows, with odd rows shifted half a tile towards higher x, and most expected values follow
 * from that shift. The searches depend on the neighbour order, because it settles ties, so
 * changing the order changes the routes.
 */
#include "base/map/HexMap.h"

#include <algorithm>
#include <bit>

#include <gtest/gtest.h>

#include "base/Errors.h"
#include "base/map/HexMapSlimNavigator.h"
#include "tests/support/ErrorText.h"

namespace Quarn {
namespace {

constexpr uint8_t FREE = 0;
constexpr uint8_t OCCUPIED = 2;

HexMap MakeMap(int32_t width, int32_t height, uint8_t fill = FREE) {
    HexMap map;
    std::ranges::fill(map.SetSize(width, height).Tiles(), fill);
    return map;
}

TEST(HexMap, NeighboursComeInAFixedOrderThatDependsOnTheRow) {
    using Ring = std::array<HexMapPos, 6>;
    // The ring starts at x + 1, takes row y - 1 from high to low x, then x - 1, then row y + 1
    // from low to high x. An even row touches x - 1 and x in the rows beside it, an odd row x and
    // x + 1.
    EXPECT_EQ(HexMap::GetNearestPos({3, 2}), (Ring{{{4, 2}, {3, 1}, {2, 1}, {2, 2}, {2, 3}, {3, 3}}}));
    EXPECT_EQ(HexMap::GetNearestPos({3, 1}), (Ring{{{4, 1}, {4, 0}, {3, 0}, {2, 1}, {3, 2}, {4, 2}}}));
    // Neighbours are not cut off at the border, so callers must expect positions such as row -1.
    EXPECT_EQ(HexMap::GetNearestPos({3, 0}), (Ring{{{4, 0}, {4, -1}, {3, -1}, {2, 0}, {2, 1}, {3, 1}}}));

    std::array<HexMapPos, 5> tooShort;
    EXPECT_EQ(Testing::ErrorText([&] { HexMap::GetNearestPos({}, tooShort); }), "result must length greater 6");
}

TEST(HexMap, DistanceCountsSteps) {
    EXPECT_EQ(HexMap::Distance({0, 0}, {0, 1}), 1);
    EXPECT_EQ(HexMap::Distance({0, 0}, {1, 1}), 2);
    EXPECT_EQ(HexMap::Distance({0, 0}, {0, 2}), 2);
    EXPECT_EQ(HexMap::Distance({0, 1}, {1, 0}), 1);
    // Four diagonal steps cover the four rows and shift only two columns, from 5 to 3; three steps
    // along the row remain.
    EXPECT_EQ(HexMap::Distance({5, 0}, {0, 4}), 7);
}

TEST(HexMap, WorldPointsRoundToTilesWithHalvesToEven) {
    const HexMap map;
    // Comparing the bits makes even a difference in the last place fail.
    EXPECT_EQ((std::bit_cast<std::array<uint32_t, 4>>(map.TileSize)),
              (std::array<uint32_t, 4>{0x3F4CCCCD, 0x3F315CA7, 0x3FB15CA7, 0x3F99999A}));
    EXPECT_EQ(map.MapToWorldPos({1, 1}), FVector2(2.07846F, 1.2F));
    EXPECT_EQ(map.WorldToMapPos({0, 0.6F}).Y, 0);
    EXPECT_EQ(map.WorldToMapPos({0, 3}).Y, 2);
    // Rows are 1.2 apart. In float 1.8 / 1.2 lands just below 1.5 and so rounds to 1, while 0.6
    // and 3 give true halves that go to the even rows 0 and 2.
    EXPECT_EQ(map.WorldToMapPos({0, 1.8F}).Y, 1);
    for (const HexMapPos pos : {HexMapPos{4, 3}, {7, 6}, {-2, -1}}) {
        EXPECT_EQ(map.WorldToMapPos(map.MapToWorldPos(pos) + 0.4F), pos);
    }
}

TEST(HexMap, ResizingKeepsTilesInPlaceAndOnlyTheFlatIndexIsChecked) {
    HexMap map;
    // Three columns become two, so the values 3 and 6 fall away, the others keep their x and y,
    // and the new third row is zero.
    map.SetData(3, std::array<uint8_t, 6>{1, 2, 3, 4, 5, 6}).SetSize(2, 3);
    EXPECT_EQ(map.GetFormatString(), "[0,0:1][1,0:2]\n[0,1:4][1,1:5]\n[0,2:0][1,2:0]\n");
    // x = 2 lies outside the width, but the flat index 2 + 0 * 2 is in range and reaches tile
    // (0,1).
    EXPECT_EQ((map[{2, 0}]), 4);
    EXPECT_EQ(map.IndexToPos(5), (HexMapPos{1, 2}));
    EXPECT_THROW((map[{0, 3}]), IndexError);
    EXPECT_THROW((map[{-1, 0}]), IndexError);
    EXPECT_THROW(map.SetData(0, {}), ArgumentError);
}

TEST(HexMap, RoomDependsOnMaskAndSize) {
    HexMap map = MakeMap(12, 8);
    map[{6, 4}] = OCCUPIED;
    EXPECT_FALSE(map.IsValid({6, 4}, FREE, 1));
    // The mask lists the bits a tile may have: 2 passes under 3, but not under 1 or 0.
    EXPECT_TRUE(map.IsValid({6, 4}, OCCUPIED | 1));
    EXPECT_FALSE(map.IsValid({6, 4}, 1));
    EXPECT_TRUE(map.IsValid({6, 4}, FREE, 2)) << "size 2 does not look at the centre";
    EXPECT_FALSE(map.IsValid({5, 4}, FREE, 2));
    EXPECT_FALSE(map.IsValid({0, 0}, FREE, 2));

    map[{6, 4}] = FREE;
    // Size 3 needs rows 2 to 7 here, which just fit into eight rows; around row 2 it would need
    // row -1.
    EXPECT_TRUE(map.IsValid({6, 5}, FREE, 3)) << "three rows before, but only two behind";
    EXPECT_FALSE(map.IsValid({6, 2}, FREE, 3));
}

TEST(HexMap, TheNearestFreeTileIsANeighbourOrElseTheLastOfASquare) {
    // Preference runs from the centre to its six neighbours in ring order, then to growing
    // squares, where the last free tile in row order wins. So (2,5) beats (1,5), and both beat
    // (6,6).
    HexMap map = MakeMap(7, 7, OCCUPIED);
    EXPECT_EQ(map.FindNearValidPos({3, 3}, FREE), std::nullopt);
    EXPECT_EQ(map.FindNearValidPos({INT32_MAX, INT32_MIN}, FREE), std::nullopt);
    // Each tile that is freed is preferred to all before it.
    for (const HexMapPos pos : {HexMapPos{6, 6}, {5, 1}, {1, 5}, {2, 5}, {2, 2}, {4, 4}, {4, 3}, {3, 3}}) {
        map[pos] = FREE;
        EXPECT_EQ(map.FindNearValidPos({3, 3}, FREE), pos);
    }
}

TEST(HexMap, TheNextStepAvoidsClosedTilesAndTheEarlierNeighbourWinsATie) {
    struct OneTile {
        HexMapPos Tile;
        bool Contains(HexMapPos pos) const { return pos == Tile; }
    };
    HexMap map = MakeMap(5, 5);
    EXPECT_EQ(map.GetNextStepValidPos({0, 2}, {2, 2}, FREE), (HexMapPos{1, 2}));
    map[{1, 2}] = OCCUPIED;
    // (0,1) and (0,3) are both two steps from the target; (0,1) comes earlier in the ring.
    EXPECT_EQ(map.GetNextStepValidPos({0, 2}, {2, 2}, FREE), (HexMapPos{0, 1}));
    EXPECT_EQ(map.GetNextStepValidPos({0, 2}, {2, 2}, FREE, OneTile{{0, 1}}), (HexMapPos{0, 3}));
    EXPECT_EQ(MakeMap(1, 1).GetNextStepValidPos({0, 0}, {2, 2}, FREE), std::nullopt);
}

TEST(HexMap, APathIsReadBackFromItsEnd) {
    const HexMapSlimNavigator::OpenData start{nullptr, 4};
    SlimList<int32_t> path;
    // Each node points to the one before it, so the path comes out with the end first: 9, then its
    // predecessor 4.
    HexMapSlimNavigator::FillResult(path, {&start, 9});
    EXPECT_TRUE(std::ranges::equal(path, std::array{9, 4}));
}

} // namespace
} // namespace Quarn
