// Grid arithmetic of the quarter view.
#include "zanpo/qv/qv.h"

namespace zanpo::qv {

int diagonalSize(const MapGrid& grid) {
    if (grid.empty()) return 0;
    // Width comes from the first row alone: 3 rows of 4 cells give a side of 3 + 4 - 1 = 6.
    return static_cast<int>(grid.size() + grid.front().size()) - 1;
}

MapGrid rotateToView(const MapGrid& grid) {
    if (grid.empty()) return {};
    const std::size_t h = grid.size();
    const std::size_t w = grid.front().size();
    const std::size_t n = static_cast<std::size_t>(diagonalSize(grid));
    MapGrid view(n, std::vector<MapCell>(n));
    // k is the view row, source row plus source column t, so each pass walks one anti-diagonal of
    // the source; the view column is t - row + H - 1 (with H = 2, source row 1, column 2 lands at
    // view row 3, column 2).
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t t = 0; t <= k; ++t) {
            const std::size_t row = k - t;
            if (row >= h || t >= w) continue;
            // 2t + (H - 1 - k) may be negative: the unsigned wrap puts it out of range.
            const std::size_t column = 2 * t + (h - 1) - k;
            if (column >= n) continue;
            view[k][column] = grid[row][t];
        }
    }
    return view;
}

ViewPosition toViewPosition(std::int32_t column, std::int32_t row, std::int32_t rowCount) {
    return {column + row, rowCount + column - 1 - row};
}

MapCell cellAt(const MapGrid& grid, std::int32_t x, std::int32_t y) {
    // Negative coordinates become huge unsigned values, so one comparison rejects both sides of
    // the grid.
    const auto uy = static_cast<std::uint32_t>(y);
    if (uy >= grid.size()) return std::nullopt;
    const auto& row = grid[uy];
    const auto ux = static_cast<std::uint32_t>(x);
    if (ux >= row.size()) return std::nullopt;
    return row[ux];
}

}  // namespace zanpo::qv
