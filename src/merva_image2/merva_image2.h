// The four tile sheets of the game, the sprite catalogue that places sprites on them, and the
// fine grid that puts wall pieces and floor tiles on one grid.
#pragma once

#include "zanpo/image/image.h"
#include "zanpo/qv/qv.h"

#include <SDL/SDL.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace merva_image2 {

inline constexpr int sheetCount = 4;

// File of each sheet, by sheet number, inside the directory given to loadTileSheets.
inline constexpr std::array<std::string_view, sheetCount> sheetFileNames = {
    "Merva071006-1.png",  // 0: 16 standing sprites in 96 x 96 cells (table A)
    "Merva071006-2.png",  // 1: 16 standing sprites in 96 x 96 cells (table A)
    "Merva071006-5.png",  // 2: 10 standing sprites 64 wide, 80 or 104 high (table B)
    "Merva071009-1.png",  // 3: 13 floor tiles of 32 x 16 (table C)
};

// The four sheet surfaces, owned, indexed by sheet number. Move-only. The sheets never change
// once made: the renderer caches pictures drawn from them and tells sets of sheets apart by
// identity(), which is fresh for every set made (a moved-from set gets a fresh one too), so a
// set freed and another made at the same address can never be taken for each other.
class TileSheets {
public:
    TileSheets();  // four empty slots
    explicit TileSheets(std::array<zanpo::image::UniqueSurface, sheetCount> surfaces);
    TileSheets(TileSheets&& other) noexcept;
    TileSheets& operator=(TileSheets&& other) noexcept;
    TileSheets(const TileSheets&) = delete;
    TileSheets& operator=(const TileSheets&) = delete;
    ~TileSheets() = default;

    // The surface of a sheet; null for an empty slot or a number outside 0 to 3.
    SDL_Surface* operator[](int sheet) const;

    std::uint64_t identity() const { return identity_; }

private:
    std::array<zanpo::image::UniqueSurface, sheetCount> surfaces_;
    std::uint64_t identity_;
};

// Loads "<directory>/<file>" for sheets 0, 1, 2 and 3 in this order with loadTileSheet; the
// first sheet that fails stops the loading (later sheets are not tried) and its error goes up.
TileSheets loadTileSheets(std::string_view directory);

// Loads one image and makes the value of its pixel (0, 0) its transparent colour key. Raises
// zanpo::Error("failed load tile " + path) when the file cannot be loaded, has no pixels
// (width or height 0) or cannot be locked for reading that pixel.
zanpo::image::UniqueSurface loadTileSheet(std::string_view path);

// Whether bytes hold a GIF whose first picture has no columns or no rows (by its image
// descriptor). Such a file is refused before the image library sees it: that library writes the
// picture's first pixel before it checks the extent. False for anything else, a cut-short GIF
// included (the library refuses that itself).
bool gifWithoutPixels(std::span<const std::uint8_t> bytes);

// Where a sprite lies on its sheet and how it stands: its top-left corner is drawn at the
// anchor of its cell minus (offsetX, offsetY), all in pixels. spanX, spanY: 1 for floor tiles,
// 3 for standing sprites (the fine cells they cover; informative only).
struct SpriteInfo {
    std::int32_t sheet = 0;
    SDL_Rect rect{};
    std::int32_t spanX = 0;
    std::int32_t spanY = 0;
    std::int32_t offsetX = 0;
    std::int32_t offsetY = 0;
};

// A fresh record for sprite number `sprite` of `sheet` (0 and 1 share one table), or nothing
// for a sprite number the sheet's table does not hold or a sheet outside 0 to 3.
std::optional<SpriteInfo> lookupSprite(int sheet, std::int32_t sprite);

// The fine grid: three rows and three columns per source cell, the source cell (row i,
// column j) at fine cell (3i + 1, 3j + 1), the eight other cells of its block empty.
// An empty grid gives an empty grid.
zanpo::qv::MapGrid expandByThree(const zanpo::qv::MapGrid& grid);

}  // namespace merva_image2
