// Map grids and the pure grid arithmetic of the quarter view (45-degree projection); no drawing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zanpo::qv {

// What a non-empty cell names: a tile-sheet number (0 to 3) and a sprite number on that sheet
// (1 or more, as the sprite catalogue understands it). Never changed once generated.
struct Piece {
    std::int8_t sheet = 0;
    std::int8_t sprite = 0;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// One cell of a grid: empty, or a piece held by value.
using MapCell = std::optional<Piece>;

// A rectangular grid stored as rows of columns: grid[y][x] is the cell at column x, row y.
// Width is the length of the rows, height the number of rows; an empty grid has no rows.
using MapGrid = std::vector<std::vector<MapCell>>;

// A cell of the view grid: the view row (one screen row of diamonds) and the view column.
struct ViewPosition {
    std::int32_t row = 0;
    std::int32_t column = 0;
    friend bool operator==(const ViewPosition&, const ViewPosition&) = default;
};

// Rows + length of the first row - 1: the side of the view grid; 0 for a grid without rows.
int diagonalSize(const MapGrid& grid);

// The grid turned by 45 degrees into a square of side diagonalSize(grid): source cell
// (row r, column c) goes to view row r + c, view column c - r + H - 1 (H = rows).
// Every other view cell is empty. An empty grid gives an empty grid.
MapGrid rotateToView(const MapGrid& grid);

// The view cell that rotateToView assigns to (column, row) of a grid with rowCount rows:
// (column + row, rowCount + column - 1 - row), for any integers, without a range test.
ViewPosition toViewPosition(std::int32_t column, std::int32_t row, std::int32_t rowCount);

// The cell at column x, row y, or empty outside the grid (negative coordinates included).
MapCell cellAt(const MapGrid& grid, std::int32_t x, std::int32_t y);

}  // namespace zanpo::qv
