// Surfaces, sheets and maps that the renderer tests and the benchmark make for themselves.
#pragma once

#include "merva_image2/merva_image2.h"
#include "zanpo/image/image.h"
#include "zanpo/qv/qv.h"

#include <SDL/SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace render_test {

using zanpo::image::UniqueSurface;
using zanpo::qv::MapGrid;

// How made-up sheets store their pixels, as the image loader would give them.
enum class SheetFormat {
    rgb24,   // 3 bytes per pixel, R in the lowest byte
    xrgb32,  // 4 bytes per pixel, no alpha, R in the third byte
    rgba32,  // 4 bytes per pixel with per-pixel alpha, R in the lowest byte
};

// What the sprites of made-up sheets look like.
enum class SheetLook {
    // Every sprite fills its whole rectangle, row r of sprite s of sheet k in solidColour(k, s, r),
    // except pixel (0, 0) of each sheet, which holds the key colour.
    solid,
    // Sprites with holes of key colour (and, with alpha, pixels of alpha 0 and 128), floor tiles
    // cut to diamonds: transparency and blending everywhere.
    patterned,
};

// The key colour of made-up sheets: magenta.
inline constexpr std::uint32_t keyColour = 0xFF00FF;

// The colour (0xRRGGBB) of row `row` of a solid sprite; never black, never the key colour, and
// different for every sheet, sprite and row.
std::uint32_t solidColour(int sheet, int sprite, int row);

// Four sheets of the sizes the catalogue needs, each keyed on its pixel (0, 0) as loadTileSheet
// does.
merva_image2::TileSheets makeSheets(SheetFormat format, SheetLook look);

// The directory of the game's own sheets in the source tree.
std::string realSheetDirectory();

// The game's own sheets, or nothing when one of the files is absent (its path then in *missing).
std::optional<merva_image2::TileSheets> loadRealSheets(std::string* missing);

// A screen of the game's size, 32 bits per pixel, with the channel masks of a 24-bit X11 display.
UniqueSurface makeScreen32();

// A screen of the game's size, 8 bits per pixel, with a palette, like the display under a dummy
// driver.
UniqueSurface makeScreen8();

// The canvas as the game main makes it for this floor: game::canvasWidth x game::canvasHeight of
// its view grid, the screen's depth and the RGBA channel masks.
UniqueSurface makeCanvas(const SDL_Surface* screen, const MapGrid& floor);

// A surface of the same size and pixel format as `like`, every byte set to `fill`.
UniqueSurface makeSurfaceLike(const SDL_Surface* like, std::uint8_t fill);

// The colour (0xRRGGBB) of pixel (x, y) of a surface of 3 or 4 bytes per pixel.
std::uint32_t colourAt(const SDL_Surface* surface, int x, int y);

// Empty when both surfaces have the same size and the same bytes in every pixel; otherwise the
// first differing pixel and how many differ.
std::string pixelDifference(const SDL_Surface* expected, const SDL_Surface* actual);

// A grid of the given size with every cell empty.
MapGrid emptyGrid(int width, int height);

}  // namespace render_test
