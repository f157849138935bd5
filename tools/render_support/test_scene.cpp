// Made-up sheets, screens and canvases for the renderer tests and the benchmark.
#include "test_scene.h"

#include "game/dimensions.h"
#include "merva_image2/catalogue_tools.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace render_test {

namespace {

// Builds made-up tile sheets, screens and canvases for the renderer tests and the benchmark, and
// compares surfaces pixel by pixel. makeSheets takes channel masks from masksOf and fills each
// sheet with the key colour through putPixel. It then paints sprites 1 to spriteCount in
// solidColour, or with patternedPixel's holes and alpha, and finally keys the sheet on its pixel
// (0, 0). makeCanvas and makeSurfaceLike derive new surfaces from an existing format, and colourAt
// and pixelDifference read surfaces back for assertions.
struct MaskSet {
    int bitsPerPixel;
    Uint32 r, g, b, a;
};

// rgba32 falls out of the switch to the closing return, so any value not matched above also gets
// the RGBA masks.
MaskSet masksOf(SheetFormat format) {
    switch (format) {
        case SheetFormat::rgb24:
            return {24, 0x0000FF, 0x00FF00, 0xFF0000, 0};
        case SheetFormat::xrgb32:
            return {32, 0xFF0000, 0x00FF00, 0x0000FF, 0};
        case SheetFormat::rgba32:
            break;
    }
    return {32, 0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000};
}

// Writes the low BytesPerPixel bytes of value, lowest first, so a 24-bit surface takes three bytes
// and the fourth is dropped; the surface must be locked and (x, y) inside it.
void putPixel(SDL_Surface* surface, int x, int y, Uint32 value) {
    auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
              x * surface->format->BytesPerPixel;
    for (int i = 0; i < surface->format->BytesPerPixel; ++i)
        p[i] = static_cast<Uint8>(value >> (8 * i));
}

// Splits 0xRRGGBB into its three bytes, e.g. keyColour 0xFF00FF gives r 255, g 0, b 255.
Uint32 mapColour(const SDL_Surface* surface, std::uint32_t rgb, Uint8 alpha) {
    return SDL_MapRGBA(surface->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                       static_cast<Uint8>(rgb), alpha);
}

// Whether local pixel (x, y) of a w x h sprite shows, and with which alpha, in the patterned look.
std::pair<bool, Uint8> patternedPixel(int sheet, int x, int y, int w, int h) {
    // dx and dy are twice the offset from the centre, so the test is |dx|/w + |dy|/h <= 1; for 32
    // x 16, pixel (15, 7) gives 0 + 32 <= 512 and shows, while corner (0, 0) gives 496 + 480 and
    // does not.
    if (sheet == 3) {
        // A 32 x 16 diamond.
        const int dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
        return {std::abs(dx) * h + std::abs(dy) * w <= w * h, 255};
    }
    // The first matching test wins, so a hole beats alpha 0; e.g. (13, 0) misses the hole and edge
    // tests and gets alpha 0, still counted as shown.
    if ((x * 7 + y * 3) % 11 == 0 || x < 3 || x >= w - 3) return {false, 0};
    if ((x + 2 * y) % 13 == 0) return {true, 0};
    if ((x * 5 + y) % 9 == 0) return {true, 128};
    return {true, 255};
}

}  // namespace

// Sheet 1, sprite 2, row 3 gives r 6, g 38, b 90, i.e. 0x06265A; for sheets 0 to 3 blue is 30, 90,
// 150 or 210, never 0 or 255, so the colour is neither black nor magenta.
std::uint32_t solidColour(int sheet, int sprite, int row) {
    const std::uint32_t r = static_cast<std::uint32_t>(row * 2) & 0xFF;
    const std::uint32_t g = static_cast<std::uint32_t>(15 * sprite + 8) & 0xFF;
    const std::uint32_t b = static_cast<std::uint32_t>(30 + 60 * sheet) & 0xFF;
    return r << 16 | g << 8 | b;
}

merva_image2::TileSheets makeSheets(SheetFormat format, SheetLook look) {
    const MaskSet masks = masksOf(format);
    std::array<UniqueSurface, merva_image2::sheetCount> surfaces;
    for (int sheet = 0; sheet < merva_image2::sheetCount; ++sheet) {
        const auto [width, height] = merva_image2::sheetExtent(sheet);
        UniqueSurface surface{SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, masks.bitsPerPixel,
                                                   masks.r, masks.g, masks.b, masks.a)};
        // Pixels are written directly, so the surface stays locked until after the colour key is
        // set.
        SDL_LockSurface(surface.get());
        const Uint32 key = mapColour(surface.get(), keyColour, 255);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) putPixel(surface.get(), x, y, key);
        // Sprites are numbered from 1, as lookupSprite takes them.
        for (int sprite = 1; sprite <= merva_image2::spriteCount(sheet); ++sprite) {
            const SDL_Rect r = merva_image2::lookupSprite(sheet, sprite)->rect;
            for (int y = 0; y < r.h; ++y) {
                for (int x = 0; x < r.w; ++x) {
                    if (r.x + x == 0 && r.y + y == 0) continue;  // the key pixel of the sheet
                    std::uint32_t colour = solidColour(sheet, sprite, y);
                    Uint8 alpha = 255;
                    // Hidden pixels are skipped and keep the key colour painted above; the XOR
                    // touches only the blue byte, e.g. x = 3 flips blue by 15.
                    if (look == SheetLook::patterned) {
                        const auto [shows, a] = patternedPixel(sheet, x, y, r.w, r.h);
                        if (!shows) continue;
                        alpha = a;
                        colour ^=
                            static_cast<std::uint32_t>(x * 5) & 0xFF;  // vary along the row too
                    }
                    putPixel(surface.get(), r.x + x, r.y + y,
                             mapColour(surface.get(), colour, alpha));
                }
            }
        }
        // The key colour comes from pixel (0, 0), as when the game loads a sheet.
        SDL_SetColorKey(surface.get(), SDL_SRCCOLORKEY,
                        zanpo::image::getPixel(surface.get(), 0, 0));
        SDL_UnlockSurface(surface.get());
        surfaces[static_cast<std::size_t>(sheet)] = std::move(surface);
    }
    return merva_image2::TileSheets(std::move(surfaces));
}

std::string realSheetDirectory() { return NURUBERO_SOURCE_DIR "/data/images"; }

// Checks every file name before loading anything and reports the first absent path.
std::optional<merva_image2::TileSheets> loadRealSheets(std::string* missing) {
    const std::string directory = realSheetDirectory();
    for (std::string_view name : merva_image2::sheetFileNames) {
        const std::string path = directory + "/" + std::string(name);
        if (!std::filesystem::exists(path)) {
            if (missing) *missing = path;
            return std::nullopt;
        }
    }
    return merva_image2::loadTileSheets(directory);
}

UniqueSurface makeScreen32() {
    return UniqueSurface{SDL_CreateRGBSurface(SDL_SWSURFACE, game::screenWidth, game::screenHeight,
                                              32, 0xFF0000, 0x00FF00, 0x0000FF, 0)};
}

// Index bits are RRRGGGBB, so 0xE3 maps to r 255, g 0, b 255.
UniqueSurface makeScreen8() {
    UniqueSurface screen{
        SDL_CreateRGBSurface(SDL_SWSURFACE, game::screenWidth, game::screenHeight, 8, 0, 0, 0, 0)};
    // A 3-3-2 palette, as a display of 8 bits per pixel might have.
    std::array<SDL_Color, 256> colours{};
    for (int i = 0; i < 256; ++i) {
        colours[static_cast<std::size_t>(i)] = SDL_Color{
            static_cast<Uint8>((i >> 5) * 255 / 7), static_cast<Uint8>(((i >> 2) & 7) * 255 / 7),
            static_cast<Uint8>((i & 3) * 255 / 3), 0};
    }
    // Only the logical palette is set, which is what SDL_MapRGB and SDL_GetRGB consult.
    SDL_SetPalette(screen.get(), SDL_LOGPAL, colours.data(), 0, 256);
    return screen;
}

// Size follows the floor's view-grid size; depth comes from the screen, channel masks from
// getRGBAMask.
UniqueSurface makeCanvas(const SDL_Surface* screen, const MapGrid& floor) {
    const int n = zanpo::qv::diagonalSize(floor);
    const auto& mask = zanpo::image::getRGBAMask();
    return UniqueSurface{SDL_CreateRGBSurface(0, game::canvasWidth(n), game::canvasHeight(n),
                                              screen->format->BitsPerPixel, mask.Rmask, mask.Gmask,
                                              mask.Bmask, mask.Amask)};
}

// The palette is copied so that colour lookups on a copy of an 8-bit screen match the original.
UniqueSurface makeSurfaceLike(const SDL_Surface* like, std::uint8_t fill) {
    const SDL_PixelFormat* f = like->format;
    UniqueSurface surface{SDL_CreateRGBSurface(SDL_SWSURFACE, like->w, like->h, f->BitsPerPixel,
                                               f->Rmask, f->Gmask, f->Bmask, f->Amask)};
    if (f->palette)
        SDL_SetPalette(surface.get(), SDL_LOGPAL, f->palette->colors, 0, f->palette->ncolors);
    SDL_LockSurface(surface.get());
    // Fills pitch times h bytes, including any padding at the ends of rows.
    std::memset(surface->pixels, fill, static_cast<std::size_t>(surface->pitch) * surface->h);
    SDL_UnlockSurface(surface.get());
    return surface;
}

// SDL_GetRGB drops alpha, so pixels differing only in alpha give the same result.
std::uint32_t colourAt(const SDL_Surface* surface, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(zanpo::image::getPixel(surface, x, y), surface->format, &r, &g, &b);
    return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

// Compares the raw bytes of each pixel and ignores row padding, so two formats with the same pixel
// size but different masks are still compared byte for byte.
std::string pixelDifference(const SDL_Surface* expected, const SDL_Surface* actual) {
    if (expected->w != actual->w || expected->h != actual->h ||
        expected->format->BytesPerPixel != actual->format->BytesPerPixel) {
        return "the surfaces differ in size or pixel size";
    }
    const int bytes = expected->format->BytesPerPixel;
    long differing = 0;
    std::string first;
    for (int y = 0; y < expected->h; ++y) {
        for (int x = 0; x < expected->w; ++x) {
            const auto* e =
                static_cast<const Uint8*>(expected->pixels) + y * expected->pitch + x * bytes;
            const auto* a =
                static_cast<const Uint8*>(actual->pixels) + y * actual->pitch + x * bytes;
            if (std::memcmp(e, a, static_cast<std::size_t>(bytes)) == 0) continue;
            // Only the first differing pixel is described; the rest are only counted, e.g. "pixel
            // (3, 4) is 0xff, expected 0; 12 pixels differ".
            if (differing++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "pixel (%d, %d) is %#x, expected %#x", x, y,
                              zanpo::image::getPixel(actual, x, y),
                              zanpo::image::getPixel(expected, x, y));
                first = text;
            }
        }
    }
    if (differing == 0) return {};
    return first + "; " + std::to_string(differing) + " pixels differ";
}

// Outer index is the row, so the grid is height vectors of width default-constructed cells.
MapGrid emptyGrid(int width, int height) {
    return MapGrid(static_cast<std::size_t>(height),
                   std::vector<zanpo::qv::MapCell>(static_cast<std::size_t>(width)));
}

}  // namespace render_test
