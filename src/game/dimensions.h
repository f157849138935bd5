// The game's fixed sizes: the screen, both maps, the quarter view's cells and the canvas.
#pragma once

#include <cstdint>

namespace game {

// The window's drawing area, in pixels.
inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 240;

// The wall map's rows and columns, in cells; its first and last rows and columns are the ring.
inline constexpr int wallMapSize = 12;
// The floor map's rows and columns: three floor cells per wall cell each way.
inline constexpr int floorMapSize = 3 * wallMapSize;

// View cell (p, q) of the quarter view anchors at canvas pixel (16 q, 8 p + 80); the band above
// view row 0 leaves room for pieces that rise above their cell. In pixels, wide so that products
// with view coordinates cannot wrap.
inline constexpr std::int64_t viewCellWidth = 16;
inline constexpr std::int64_t viewRowHeight = 8;
inline constexpr std::int64_t viewTopMargin = 80;

// The canvas for a floor map whose view grid has side n (zanpo::qv::diagonalSize): one view
// column more than the grid, one view row more and the band above row 0, in pixels.
constexpr int canvasWidth(int n) { return static_cast<int>((n + 1) * viewCellWidth); }
constexpr int canvasHeight(int n) {
    return static_cast<int>((n + 1) * viewRowHeight + viewTopMargin);
}

// The view grid's side for the game's square floor map (rows + columns - 1), and its canvas:
// 1152 x 656 pixels.
inline constexpr int floorViewSize = 2 * floorMapSize - 1;
inline constexpr int gameCanvasWidth = canvasWidth(floorViewSize);
inline constexpr int gameCanvasHeight = canvasHeight(floorViewSize);

}  // namespace game
