// Tests of the quarter-view grid arithmetic: diagonal size, the 45-degree turn and the cell lookup.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "grid_text.h"
#include "zanpo/qv/qv.h"

namespace {

using world_test::gridText;
using zanpo::qv::MapCell;
using zanpo::qv::MapGrid;
using zanpo::qv::Piece;

// A grid of `height` rows by `width` columns whose every cell names its own position:
// sheet = row, sprite = column (both below 128).
MapGrid labelledGrid(int width, int height) {
    MapGrid grid(height, std::vector<MapCell>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) grid[y][x] = Piece{std::int8_t(y), std::int8_t(x)};
    }
    return grid;
}

// The fine grid of a labelled 12 x 12 map, built here by hand: each map cell at the centre
// (3y + 1, 3x + 1) of its 3 x 3 block, the rest empty.
MapGrid fineGridOfTheWallMap() {
    MapGrid fine(36, std::vector<MapCell>(36));
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x)
            fine[3 * y + 1][3 * x + 1] = Piece{std::int8_t(y), std::int8_t(x)};
    }
    return fine;
}

TEST(DiagonalSize, IsRowsPlusFirstRowLengthMinusOne) {
    struct Case {
        MapGrid grid;
        int size;
    };
    const std::vector<Case> cases{
        {labelledGrid(12, 12), 23},
        {labelledGrid(36, 36), 71},
        {fineGridOfTheWallMap(), 71},
        {labelledGrid(1, 1), 1},
        {MapGrid{}, 0},
        {labelledGrid(3, 2), 4},
        {labelledGrid(2, 5), 6},
        {MapGrid(3), 2},  // three rows without cells
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zanpo::qv::diagonalSize(c.grid), c.size) << c.grid.size() << " rows";
    }
}

TEST(RotateToView, TurnsTwoRowsOfThree) {
    const MapCell a = Piece{0, 1}, b = Piece{0, 2}, c = Piece{0, 3}, d = Piece{1, 4},
                  e = Piece{1, 5}, f = Piece{1, 6};
    const MapGrid grid{{a, b, c}, {d, e, f}};
    EXPECT_EQ(gridText(zanpo::qv::rotateToView(grid)),
              (std::vector<std::string>{". 0:1 . .", "1:4 . 0:2 .", ". 1:5 . 0:3", ". . 1:6 ."}));
}

TEST(RotateToView, OneCellAndNothing) {
    const MapGrid one{{Piece{2, 7}}};
    EXPECT_EQ(zanpo::qv::rotateToView(one), one);
    const MapGrid empty{{MapCell{}}};
    EXPECT_EQ(zanpo::qv::rotateToView(empty), empty);
    EXPECT_TRUE(zanpo::qv::rotateToView(MapGrid{}).empty());
}

// Every source cell lands where toViewPosition says, and no view cell is filled otherwise.
TEST(RotateToView, AgreesWithToViewPositionCellForCell) {
    struct Size {
        int width, height;
    };
    for (const Size s :
         {Size{12, 12}, Size{3, 2}, Size{2, 3}, Size{5, 1}, Size{1, 5}, Size{36, 36}}) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const MapGrid grid = labelledGrid(s.width, s.height);
        const MapGrid view = zanpo::qv::rotateToView(grid);
        const int n = zanpo::qv::diagonalSize(grid);
        ASSERT_EQ(view.size(), std::size_t(n));
        int filled = 0;
        for (const auto& row : view) {
            ASSERT_EQ(row.size(), std::size_t(n));
            for (const auto& cell : row) filled += cell.has_value() ? 1 : 0;
        }
        EXPECT_EQ(filled, s.width * s.height);
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                const auto at = zanpo::qv::toViewPosition(x, y, s.height);
                ASSERT_GE(at.row, 0);
                ASSERT_GE(at.column, 0);
                ASSERT_LT(at.row, n);
                ASSERT_LT(at.column, n);
                EXPECT_EQ(view[at.row][at.column], grid[y][x]) << "cell " << x << "," << y;
            }
        }
    }
}

TEST(ToViewPosition, ThePillarsStartOnTheFineGrid) {
    // The pillar at (6, 6) stands on fine cell (19, 19) of the 36-row fine grid.
    const auto at = zanpo::qv::toViewPosition(19, 19, 36);
    EXPECT_EQ(at, (zanpo::qv::ViewPosition{38, 35}));
    const MapGrid view = zanpo::qv::rotateToView(fineGridOfTheWallMap());
    EXPECT_EQ(view[38][35], (MapCell{Piece{6, 6}}));
}

TEST(ToViewPosition, HasNoRangeTest) {
    EXPECT_EQ(zanpo::qv::toViewPosition(-1, 0, 36), (zanpo::qv::ViewPosition{-1, 34}));
    EXPECT_EQ(zanpo::qv::toViewPosition(0, 40, 36), (zanpo::qv::ViewPosition{40, -5}));
}

TEST(CellAt, AnswersEmptyOutsideTheGrid) {
    const MapGrid walls = labelledGrid(12, 12);
    struct Case {
        std::int32_t x, y;
        MapCell cell;
    };
    const std::vector<Case> cases{
        {-1, 0, {}},         {0, -1, {}},           {12, 0, {}},
        {0, 12, {}},         {11, 12, {}},          {INT_MIN, INT_MIN, {}},
        {INT_MAX, 3, {}},    {0, 0, Piece{0, 0}},   {11, 11, Piece{11, 11}},
        {3, 7, Piece{7, 3}}, {11, 0, Piece{0, 11}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zanpo::qv::cellAt(walls, c.x, c.y), c.cell) << c.x << "," << c.y;
    EXPECT_EQ(zanpo::qv::cellAt(MapGrid{}, 0, 0), MapCell{});
}

TEST(CellAt, TestsTheLengthOfTheRowItReads) {
    const MapGrid ragged{{Piece{0, 1}, Piece{0, 2}, Piece{0, 3}}, {Piece{1, 1}}};
    EXPECT_EQ(zanpo::qv::cellAt(ragged, 2, 0), (MapCell{Piece{0, 3}}));
    EXPECT_EQ(zanpo::qv::cellAt(ragged, 1, 1), MapCell{});
}

}  // namespace
