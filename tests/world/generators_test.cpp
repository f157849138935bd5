// Tests of the floor and wall generators under scripted draws and on large seeded samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/random_tools.h"
#include "game/world.h"
#include "grid_text.h"
#include "scripted_random.h"
#include "zanpo/error/error.h"

namespace {

using game::MapGrid;
using game::Piece;
using world_test::ConstantSource;
using world_test::gridText;
using world_test::ScriptedSource;

// ---- randomFloorSprite ----

struct FloorSpriteCase {
    std::vector<std::uint32_t> draws;  // exactly the draws the choice must take
    int sprite;
};

void PrintTo(const FloorSpriteCase& c, std::ostream* os) {
    *os << c.draws.size() << " draws -> sprite " << c.sprite;
}

class FloorSpriteChoice : public testing::TestWithParam<FloorSpriteCase> {};

TEST_P(FloorSpriteChoice, TakesExactlyTheScriptedDraws) {
    ScriptedSource source(GetParam().draws);
    EXPECT_EQ(game::randomFloorSprite(source), GetParam().sprite);
    EXPECT_EQ(source.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FloorSpriteChoice,
    testing::Values(
        FloorSpriteCase{{0}, 1}, FloorSpriteCase{{0xFFFFFFFE}, 1}, FloorSpriteCase{{1, 3}, 2},
        FloorSpriteCase{{0xFFFFFFFF, 0xFFFFFFFF}, 2},  // 2^32 - 1 is a multiple of 3 as unsigned
        FloorSpriteCase{{1, 1, 4}, 7}, FloorSpriteCase{{1, 2, 0xFFFFFFFC}, 7},
        // The last step reads the floor table 1, 2, 7, 6, 8, 4, 3, 5, 9, 10, 11 at draw mod 11.
        FloorSpriteCase{{1, 1, 1, 0}, 1}, FloorSpriteCase{{1, 1, 1, 1}, 2},
        FloorSpriteCase{{1, 1, 1, 2}, 7}, FloorSpriteCase{{1, 1, 1, 3}, 6},
        FloorSpriteCase{{1, 1, 1, 4}, 8}, FloorSpriteCase{{1, 1, 1, 5}, 4},
        FloorSpriteCase{{1, 1, 1, 6}, 3}, FloorSpriteCase{{1, 1, 1, 7}, 5},
        FloorSpriteCase{{1, 1, 1, 8}, 9}, FloorSpriteCase{{1, 1, 1, 9}, 10},
        FloorSpriteCase{{1, 1, 1, 10}, 11}, FloorSpriteCase{{1, 1, 1, 11}, 1},
        FloorSpriteCase{{1, 1, 1, 0xFFFFFFFF}, 6}));  // (2^32 - 1) mod 11 = 3

TEST(FloorSpriteChoice, FrequenciesOnASeededSample) {
    game::seedGameRandom(20071006);
    constexpr int samples = 132 * 2000;
    std::map<int, int> counts;
    for (int i = 0; i < samples; ++i) ++counts[game::randomFloorSprite()];

    const std::map<int, double> expected{{1, 23.0 / 44}, {2, 25.0 / 132}, {7, 7.0 / 66},
                                         {3, 1.0 / 44},  {4, 1.0 / 44},   {5, 1.0 / 44},
                                         {6, 1.0 / 44},  {8, 1.0 / 44},   {9, 1.0 / 44},
                                         {10, 1.0 / 44}, {11, 1.0 / 44}};
    for (const auto& [sprite, count] : counts) {
        EXPECT_TRUE(expected.contains(sprite)) << "sprite " << sprite << " is never a floor tile";
    }
    for (const auto& [sprite, p] : expected) {
        const double mean = samples * p;
        const double tolerance = 5 * std::sqrt(samples * p * (1 - p));
        EXPECT_NEAR(counts[sprite], mean, tolerance) << "sprite " << sprite;
    }
}

// ---- generateFloor ----

struct FloorCase {
    int width, height;
    std::vector<std::uint32_t> draws;
    std::vector<std::string> expected;
};

void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class FloorMap : public testing::TestWithParam<FloorCase> {};

TEST_P(FloorMap, FillsTheInteriorRowByRowInsideAnEmptyRing) {
    const FloorCase& c = GetParam();
    ScriptedSource source(c.draws);
    EXPECT_EQ(gridText(game::generateFloor(c.width, c.height, source)), c.expected);
    EXPECT_EQ(source.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FloorMap,
    testing::Values(
        FloorCase{4,
                  4,
                  {0, 1, 3, 1, 1, 4, 1, 1, 1, 5},
                  {". . . .", ". 3:1 3:2 .", ". 3:7 3:4 .", ". . . ."}},
        FloorCase{5, 3, {0, 1, 3, 1, 1, 4}, {". . . . .", ". 3:1 3:2 3:7 .", ". . . . ."}},
        FloorCase{3, 5, {1, 1, 1, 3, 0, 1, 0}, {". . .", ". 3:6 .", ". 3:1 .", ". 3:2 .", ". . ."}},
        FloorCase{2, 2, {}, {". .", ". ."}}, FloorCase{0, 0, {}, {}}, FloorCase{-4, -4, {}, {}}));

TEST(FloorMap, FullSizeWithEvenDrawsIsAllSpriteOneInsideTheRing) {
    ConstantSource evens(0);
    const MapGrid floor = game::generateFloor(36, 36, evens);
    EXPECT_EQ(evens.count(), 34u * 34u);
    ASSERT_EQ(floor.size(), 36u);
    int ring = 0;
    for (int y = 0; y < 36; ++y) {
        ASSERT_EQ(floor[y].size(), 36u);
        for (int x = 0; x < 36; ++x) {
            const bool border = x == 0 || y == 0 || x == 35 || y == 35;
            if (border) {
                ++ring;
                EXPECT_FALSE(floor[y][x].has_value()) << x << "," << y;
            } else {
                EXPECT_EQ(floor[y][x], (Piece{3, 1})) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(ring, 140);
}

// ---- tryGenerateWalls ----

struct WallCase {
    std::string name;
    int width, height;
    std::vector<std::uint32_t> draws;   // listed per cell in visiting order
    std::vector<std::string> expected;  // empty: the attempt is rejected
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class WallAttempt : public testing::TestWithParam<WallCase> {};

TEST_P(WallAttempt, BuildsTheRingFromTheScriptedDraws) {
    const WallCase& c = GetParam();
    ScriptedSource source(c.draws);
    EXPECT_EQ(gridText(game::tryGenerateWalls(c.width, c.height, source)), c.expected);
    EXPECT_EQ(source.remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WallAttempt,
    testing::Values(
        WallCase{
            "ArchOnTheFirstRow",
            5,
            4,
            {7,           // corner: odd, sheet 1
             2,  8,  4,   // k = 4 in the first row: back edge
             3,  16, 0,   // k = 0: passage
             5,  8,  3,   // k = 3: the arch
             4,           // corner: even, sheet 0
             1,  8,  1,   // k = 1 on a column edge
             0,  8,  4,   // k = 4 in the last column: sheet-1 wall
             0,  8,  9,   // k = 4 in the first column: back edge
             1,  8,  2,   // k = 2 on a column edge
             9,           // corner
             0,  8,  8,   // k = 3 after the arch: sheet 1 although the first draw was even
             11, 8,  14,  // k = 4 in the last row: sheet-1 wall
             6,  3,       // plain wall, sheet 0
             2},          // corner
            {"1:6 2:10 2:2 2:7 0:8", "2:3 . . . 1:14", "2:9 . . . 2:5", "1:7 1:13 1:13 0:13 0:5"}},
        WallCase{
            "ArchOnTheFirstColumn",
            5,
            4,
            {0, 1, 8,  1,  0, 8,  2, 1, 9, 1,  // corner, k = 1, k = 2, plain sheet 1, corner
             2, 8, 3,                          // the arch on a column edge
             3, 8, 13,                         // k = 3 after the arch, column edge
             4, 8, 5,                          // k = 0, column edge
             6, 7,                             // plain, sheet 0, column edge
             2, 1, 16, 10, 3, 15, 5, 8, 6, 3},
            {"0:6 2:4 2:6 1:13 1:8", "2:8 . . . 1:14", "2:1 . . . 0:14", "0:7 2:2 1:13 2:4 1:5"}},
        WallCase{"TallerThanWide",
                 3,
                 5,
                 {1, 0, 1, 0,                        // first row
                  3, 5, 2, 8, 3,                     // plain sheet 1; the arch
                  0, 8, 4, 1, 8, 0, 0, 1, 0, 8, 19,  // plain sheet 0; k = 4 in the last column
                  5, 0, 8, 4, 8},                    // k = 4 in the last row
                 {"1:6 0:13 0:8", "1:14 . 2:8", "2:9 . 2:1", "0:14 . 1:14", "1:7 1:13 0:5"}},
        WallCase{"NoArchIsRejected", 3, 3, {0, 0, 1, 0, 0, 8, 0, 0, 8, 4, 0, 0, 8, 1, 0}, {}},
        WallCase{"AnEmptySizeHasNoArch", 0, 7, {}, {}}),
    [](const testing::TestParamInfo<WallCase>& info) { return info.param.name; });

// ---- generateWalls ----

TEST(WallMap, RetriesWithFreshDrawsUntilAnArchIsPlaced) {
    ScriptedSource source({
        // First attempt, 3 x 3: passages but no arch.
        0,
        0,
        1,
        0,
        0,
        8,
        0,
        0,
        8,
        4,
        0,
        0,
        8,
        1,
        0,
        // Second attempt, from an empty grid.
        1,
        1,
        8,
        3,
        1,
        1,
        2,
        0,
        3,
        1,
        0,
        8,
        3,
        0,
    });
    EXPECT_EQ(gridText(game::generateWalls(3, 3, source)),
              (std::vector<std::string>{"1:6 2:7 1:8", "1:14 . 0:14", "1:7 1:13 0:5"}));
    EXPECT_EQ(source.remaining(), 0u);
}

TEST(WallMap, RefusesSizesWhoseRingIsOnlyCorners) {
    const std::array<std::array<int, 2>, 6> sizes{
        {{2, 2}, {1, 1}, {2, 1}, {0, 12}, {12, 0}, {-3, 5}}};
    for (const auto& [width, height] : sizes) {
        ScriptedSource source({0, 0, 0, 0});
        EXPECT_THROW(game::generateWalls(width, height, source), zanpo::Error)
            << width << "x" << height;
    }
}

TEST(WallMap, AcceptsEverySizeWithABorderCellBesideTheCorners) {
    // One side of 3 or more is enough: its middle border cells can take the arch.
    const std::array<std::array<int, 2>, 7> sizes{
        {{3, 1}, {1, 3}, {3, 2}, {2, 3}, {1, 5}, {3, 3}, {4, 4}}};
    game::seedGameRandom(2007);
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const MapGrid walls = game::generateWalls(width, height);
        ASSERT_EQ(walls.size(), static_cast<std::size_t>(height));
        int arches = 0;
        for (const auto& row : walls) {
            ASSERT_EQ(row.size(), static_cast<std::size_t>(width));
            for (const auto& cell : row)
                arches += cell && cell->sheet == 2 && (cell->sprite == 7 || cell->sprite == 8);
        }
        EXPECT_EQ(arches, 1);
    }
}

// Every accepted 12 x 12 map is a closed ring of the right kinds of piece, with one arch,
// around an empty interior.
TEST(WallMap, SeededMapsAreClosedRingsWithExactlyOneArch) {
    game::seedGameRandom(71009);
    for (int map = 0; map < 400; ++map) {
        const MapGrid walls = game::generateWalls(12, 12);
        ASSERT_EQ(walls.size(), 12u);
        int arches = 0;
        for (int y = 0; y < 12; ++y) {
            ASSERT_EQ(walls[y].size(), 12u);
            for (int x = 0; x < 12; ++x) {
                const auto& cell = walls[y][x];
                const bool rowEdge = y == 0 || y == 11;
                const bool columnEdge = x == 0 || x == 11;
                SCOPED_TRACE("map " + std::to_string(map) + " cell " + std::to_string(x) + "," +
                             std::to_string(y));
                if (!rowEdge && !columnEdge) {
                    EXPECT_FALSE(cell.has_value());
                    continue;
                }
                ASSERT_TRUE(cell.has_value());
                if (rowEdge && columnEdge) {
                    EXPECT_LE(cell->sheet, 1);
                    const int corner = y == 0 ? (x == 0 ? 6 : 8) : (x == 0 ? 7 : 5);
                    EXPECT_EQ(cell->sprite, corner);
                    continue;
                }
                if (cell->sheet != 2) {
                    EXPECT_LE(cell->sheet, 1);
                    EXPECT_EQ(cell->sprite, rowEdge ? 13 : 14);
                    continue;
                }
                std::vector<int> allowed =
                    rowEdge ? std::vector<int>{2, 4, 6, 7} : std::vector<int>{1, 3, 5, 8};
                if (y == 0 && rowEdge) allowed.push_back(10);
                if (x == 0 && columnEdge) allowed.push_back(9);
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), cell->sprite), allowed.end())
                    << "sheet-2 sprite " << int(cell->sprite);
                if (cell->sprite == 7 || cell->sprite == 8) ++arches;
            }
        }
        EXPECT_EQ(arches, 1) << "map " << map;
    }
}

TEST(WallMap, AboutAThirdOfFullSizeAttemptsAreRejected) {
    game::seedGameRandom(36);
    constexpr int attempts = 4000;
    int rejected = 0;
    for (int i = 0; i < attempts; ++i) rejected += game::tryGenerateWalls(12, 12).empty() ? 1 : 0;
    const double expected =
        std::pow(39.0 / 40.0, 40);  // 40 non-corner border cells, none with k = 3
    EXPECT_NEAR(static_cast<double>(rejected) / attempts, expected, 0.035);
}

}  // namespace
