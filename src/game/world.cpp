// The random generators of the floor map and the wall map.
#include "game/world.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "zanpo/error/error.h"

namespace game {

namespace {

// Sheet-3 floor sprites picked by the last step of randomFloorSprite, indexed by draw mod 11.
constexpr std::array<std::int8_t, 11> floorTable{1, 2, 7, 6, 8, 4, 3, 5, 9, 10, 11};

constexpr std::int8_t floorSheet = 3;

// Corner sprites (on the sheet of the corner's one draw), indexed [last row?][last column?].
constexpr std::int8_t cornerSprites[2][2] = {
    {6, 8},  // first row: first column, last column
    {7, 5},  // last row:  first column, last column
};

// A piece for each orientation of a non-corner border cell.
struct EdgePieces {
    Piece rowEdge;     // in the first or last row
    Piece columnEdge;  // in the first or last column
};

// Plain wall sprites (on sheet 0 or 1 as drawn): {row edge, column edge}.
constexpr std::int8_t plainSprites[2] = {13, 14};

// The sheet-2 outcomes of a border cell, indexed by k = draw mod 5.
constexpr EdgePieces specialPieces[5] = {
    {{2, 2}, {2, 1}},   // 0: passage
    {{2, 4}, {2, 3}},   // 1: passage
    {{2, 6}, {2, 5}},   // 2: passage
    {{2, 7}, {2, 8}},   // 3: the arch, while none is placed yet
    {{2, 10}, {2, 9}},  // 4: back-edge piece, in the first row or column
};
constexpr int archK = 3;
constexpr int backEdgeK = 4;

// Stands in for k = 3 once the arch is placed, and for k = 4 in the last row or column.
constexpr EdgePieces sheet1Walls{{1, 13}, {1, 14}};

std::size_t clampedSize(int size) { return static_cast<std::size_t>(std::max(size, 0)); }

}  // namespace

std::int8_t randomFloorSprite(RandomSource& random) {
    if (random.draw() % 2 == 0) return 1;
    if (random.draw() % 3 == 0) return 2;
    if (random.draw() % 4 == 0) return 7;
    return floorTable[random.draw() % floorTable.size()];
}

MapGrid generateFloor(int width, int height, RandomSource& random) {
    const std::size_t w = clampedSize(width);
    const std::size_t h = clampedSize(height);
    MapGrid floor(h, std::vector<MapCell>(w));
    for (std::size_t y = 1; y + 1 < h; ++y) {
        for (std::size_t x = 1; x + 1 < w; ++x)
            floor[y][x] = Piece{floorSheet, randomFloorSprite(random)};
    }
    return floor;
}

MapGrid tryGenerateWalls(int width, int height, RandomSource& random) {
    const std::size_t w = clampedSize(width);
    const std::size_t h = clampedSize(height);
    MapGrid walls(h, std::vector<MapCell>(w));
    bool archPlaced = false;
    for (std::size_t y = 0; y < h; ++y) {
        const bool rowEdge = y == 0 || y == h - 1;
        for (std::size_t x = 0; x < w; ++x) {
            const bool columnEdge = x == 0 || x == w - 1;
            if (!rowEdge && !columnEdge) continue;  // interior: empty, no draws

            const std::int8_t sheet = random.draw() % 2 == 1 ? 1 : 0;
            if (rowEdge && columnEdge) {
                walls[y][x] = Piece{sheet, cornerSprites[y == 0 ? 0 : 1][x == 0 ? 0 : 1]};
                continue;
            }
            if (random.draw() % 8 != 0) {
                walls[y][x] = Piece{sheet, plainSprites[rowEdge ? 0 : 1]};
                continue;
            }
            const auto k = static_cast<int>(random.draw() % 5);
            const bool firstLine = rowEdge ? y == 0 : x == 0;
            const EdgePieces* pieces = &specialPieces[k];
            if (k == archK) {
                if (archPlaced) pieces = &sheet1Walls;
                archPlaced = true;
            } else if (k == backEdgeK && !firstLine) {
                pieces = &sheet1Walls;
            }
            walls[y][x] = rowEdge ? pieces->rowEdge : pieces->columnEdge;
        }
    }
    if (!archPlaced) return {};
    return walls;
}

MapGrid generateWalls(int width, int height, RandomSource& random) {
    // The arch can only stand on a border cell that is not a corner.
    const bool hasEdgeCells = width >= 1 && height >= 1 && (width >= 3 || height >= 3);
    if (!hasEdgeCells) throw zanpo::Error("wall map too small for an arch");
    for (;;) {
        MapGrid walls = tryGenerateWalls(width, height, random);
        if (!walls.empty()) return walls;
    }
}

}  // namespace game
