// The world of the game: the random generation of both maps.
#pragma once

#include <cstdint>

#include "game/random.h"
#include "zanpo/qv/qv.h"

namespace game {

using zanpo::qv::MapCell;
using zanpo::qv::MapGrid;
using zanpo::qv::Piece;

// A floor sprite number of sheet 3, from 1 to 11: 1 with 23/44, 2 with 25/132, 7 with 7/66,
// each of the others with 1/44. Takes one to four draws, each only when the previous test failed.
std::int8_t randomFloorSprite(RandomSource& random = gameRandom());

// A floor map of height rows by width columns: the border ring empty, every interior cell a
// sheet-3 floor tile from randomFloorSprite, drawn row by row, column by column.
// A negative size counts as 0.
MapGrid generateFloor(int width, int height, RandomSource& random = gameRandom());

// One attempt at a wall map of height rows by width columns: an empty interior (no draws) inside a
// ring of wall pieces (sheets 0 and 1), passages and back-edge pieces (sheet 2) and at most one
// arch (sheet 2, sprite 7 on a row edge, 8 on a column edge). Corners take one draw, other border
// cells two or three. Returns an empty grid (no rows) when no arch was placed. A negative size
// counts as 0.
MapGrid tryGenerateWalls(int width, int height, RandomSource& random = gameRandom());

// Repeats tryGenerateWalls with the same size until an attempt places the arch, and returns that
// grid: a closed ring with exactly one arch around an empty interior; never empty.
// Throws zanpo::Error for a size whose ring has no cell besides the corners (no arch could ever
// stand there), instead of retrying for ever.
MapGrid generateWalls(int width, int height, RandomSource& random = gameRandom());

}  // namespace game
