// Tile-sheet loading, the sprite catalogue tables and the fine grid.
#include "merva_image2/merva_image2.h"

#include "merva_image2/catalogue_tools.h"

#include "zanpo/error/error.h"

#include <SDL/SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace merva_image2 {

namespace {

// The tables below are the game's one record of where sprites lie; tests and tools read them
// through lookupSprite. The art generator keeps its own copy for drawing the sheets
// (tools/artgen/catalogue.py), and the test data.catalogue_agreement holds the two equal.
//
// One catalogue row, in the column order of the tables below: sprite number, source rectangle
// (left, top, width, height on the sheet), spans, drawing offsets. All in pixels but the spans.
struct SpriteRow {
    std::int16_t n, x, y, w, h, spanX, spanY, offsetX, offsetY;
};

// The tables keep their columns aligned by hand.
// clang-format off
// Table A, sheets 0 and 1: a 4 x 4 grid of 96 x 96 cells numbered row by row.
// Sprite 16 of sheet 0 is the pillar. Its rectangle ends at its standing line, the lowest row of
// its picture (75 of its 96-pixel cell): sinking keeps a sprite's bottom row as the ground line,
// so any empty rows below the picture would let the pillar slide below the ground it stands on.
constexpr SpriteRow tableA[] = {
    // n    x    y   w   h  spanX spanY offX offY
    {  1,   0,   0, 96, 96,  3,    3,   32,  56},
    {  2,  96,   0, 96, 96,  3,    3,   32,  56},
    {  3, 192,   0, 96, 96,  3,    3,   32,  56},
    {  4, 288,   0, 96, 96,  3,    3,   32,  56},
    {  5,   0,  96, 96, 96,  3,    3,   32,  56},
    {  6,  96,  96, 96, 96,  3,    3,   32,  56},
    {  7, 192,  96, 96, 96,  3,    3,   32,  56},
    {  8, 288,  96, 96, 96,  3,    3,   32,  56},
    {  9,   0, 192, 96, 96,  3,    3,   32,  56},
    { 10,  96, 192, 96, 96,  3,    3,   32,  56},
    { 11, 192, 192, 96, 96,  3,    3,   32,  56},
    { 12, 288, 192, 96, 96,  3,    3,   32,  56},
    { 13,   0, 288, 96, 96,  3,    3,   32,  56},
    { 14,  96, 288, 96, 96,  3,    3,   32,  56},
    { 15, 192, 288, 96, 96,  3,    3,   32,  56},
    { 16, 288, 288, 96, 75,  3,    3,   32,  56},
};

// Table B, sheet 2. Sprites 7 and 8 are the arch, 104 high; every sprite of this sheet stands
// 24 pixels above its bottom edge. Sprites 9 and 10 start at y = 168, not 160.
constexpr SpriteRow tableB[] = {
    // n    x    y   w    h  spanX spanY offX offY
    {  1,   0,   0, 64,  80,  3,    3,   16,  56},
    {  2,  64,   0, 64,  80,  3,    3,   16,  56},
    {  3, 128,   0, 64,  80,  3,    3,   16,  56},
    {  4, 192,   0, 64,  80,  3,    3,   16,  56},
    {  5,   0,  80, 64,  80,  3,    3,   16,  56},
    {  6,  64,  80, 64,  80,  3,    3,   16,  56},
    {  7,   0, 160, 64, 104,  3,    3,   16,  80},
    {  8,  64, 160, 64, 104,  3,    3,   16,  80},
    {  9, 128, 168, 64,  80,  3,    3,   16,  56},
    { 10, 192, 168, 64,  80,  3,    3,   16,  56},
};

// Table C, sheet 3: floor tiles. Tile 1 starts at x = 32: no tile covers the cell at (0, 0).
constexpr SpriteRow tableC[] = {
    // n    x    y   w   h  spanX spanY offX offY
    {  1,  32,   0, 32, 16,  1,    1,    0,   0},
    {  2,  64,   0, 32, 16,  1,    1,    0,   0},
    {  3,  96,   0, 32, 16,  1,    1,    0,   0},
    {  4, 128,   0, 32, 16,  1,    1,    0,   0},
    {  5, 160,   0, 32, 16,  1,    1,    0,   0},
    {  6,   0,  16, 32, 16,  1,    1,    0,   0},
    {  7,  32,  16, 32, 16,  1,    1,    0,   0},
    {  8,  64,  16, 32, 16,  1,    1,    0,   0},
    {  9,  96,  16, 32, 16,  1,    1,    0,   0},
    { 10, 128,  16, 32, 16,  1,    1,    0,   0},
    { 11, 160,  16, 32, 16,  1,    1,    0,   0},
    { 12, 192,  64, 32, 16,  1,    1,    0,   0},
    { 13, 224,  64, 32, 16,  1,    1,    0,   0},
};

// clang-format on

// Row k of every table holds sprite k + 1; sprite 0 is never a sprite.
constexpr bool numberedInOrder(std::span<const SpriteRow> table) {
    for (std::size_t k = 0; k < table.size(); ++k) {
        if (table[k].n != static_cast<std::int16_t>(k + 1)) return false;
    }
    return true;
}
static_assert(numberedInOrder(tableA) && numberedInOrder(tableB) && numberedInOrder(tableC));

std::span<const SpriteRow> tableOfSheet(int sheet) {
    switch (sheet) {
        case 0:
        case 1:
            return tableA;
        case 2:
            return tableB;
        case 3:
            return tableC;
        default:
            return {};
    }
}

std::uint64_t freshIdentity() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

TileSheets::TileSheets() : identity_(freshIdentity()) {}

TileSheets::TileSheets(std::array<zanpo::image::UniqueSurface, sheetCount> surfaces)
    : surfaces_(std::move(surfaces)), identity_(freshIdentity()) {}

TileSheets::TileSheets(TileSheets&& other) noexcept
    : surfaces_(std::move(other.surfaces_)),
      identity_(std::exchange(other.identity_, freshIdentity())) {}

TileSheets& TileSheets::operator=(TileSheets&& other) noexcept {
    if (this != &other) {
        surfaces_ = std::move(other.surfaces_);
        identity_ = std::exchange(other.identity_, freshIdentity());
    }
    return *this;
}

SDL_Surface* TileSheets::operator[](int sheet) const {
    if (sheet < 0 || sheet >= sheetCount) return nullptr;
    return surfaces_[static_cast<std::size_t>(sheet)].get();
}

TileSheets loadTileSheets(std::string_view directory) {
    std::array<zanpo::image::UniqueSurface, sheetCount> surfaces;
    for (int sheet = 0; sheet < sheetCount; ++sheet) {
        std::string path{directory};
        path += '/';
        path += sheetFileNames[static_cast<std::size_t>(sheet)];
        surfaces[static_cast<std::size_t>(sheet)] = loadTileSheet(path);
    }
    return TileSheets(std::move(surfaces));
}

bool gifWithoutPixels(std::span<const std::uint8_t> bytes) {
    const auto word = [&bytes](std::size_t at) {
        return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8);
    };
    constexpr std::size_t screenDescriptorEnd = 13;  // signature, version, screen descriptor
    if (bytes.size() < screenDescriptorEnd || std::memcmp(bytes.data(), "GIF", 3) != 0) {
        return false;
    }
    std::size_t at = screenDescriptorEnd;
    if ((bytes[10] & 0x80) != 0) at += 3u << ((bytes[10] & 0x07) + 1);  // the global colours
    constexpr std::uint8_t extension = 0x21, image = 0x2C;
    while (at < bytes.size()) {
        if (bytes[at] == image) {
            constexpr std::size_t descriptorSize = 10;  // marker, left, top, width, height, flags
            if (bytes.size() - at < descriptorSize) return false;
            return word(at + 5) == 0 || word(at + 7) == 0;
        }
        if (bytes[at] != extension || bytes.size() - at < 2) return false;
        at += 2;  // marker and label, then data blocks up to one of length 0
        while (at < bytes.size() && bytes[at] != 0) at += bytes[at] + 1u;
        ++at;
    }
    return false;
}

zanpo::image::UniqueSurface loadTileSheet(std::string_view path) {
    const std::string file{path};
    // Read whole, so that the content can be looked at before the image library decodes it.
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The image library writes a GIF's first pixel before it looks at the picture's extent: a
    // GIF without columns or rows must not reach it.
    if (bytes.empty() || gifWithoutPixels(bytes)) {
        throw zanpo::Error("failed load tile " + file);
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    zanpo::image::UniqueSurface surface{IMG_Load_RW(source, 1)};
    // An image without pixels has no pixel (0, 0) to take the key colour from.
    if (!surface || surface->w <= 0 || surface->h <= 0 || SDL_LockSurface(surface.get()) != 0) {
        throw zanpo::Error("failed load tile " + file);
    }
    const std::uint32_t key = zanpo::image::getPixel(surface.get(), 0, 0);
    SDL_SetColorKey(surface.get(), SDL_SRCCOLORKEY, key);
    SDL_UnlockSurface(surface.get());
    return surface;
}

std::optional<SpriteInfo> lookupSprite(int sheet, std::int32_t sprite) {
    const std::span<const SpriteRow> table = tableOfSheet(sheet);
    if (sprite < 1 || static_cast<std::size_t>(sprite) > table.size()) return std::nullopt;
    const SpriteRow& row = table[static_cast<std::size_t>(sprite) - 1];
    SpriteInfo info;
    info.sheet = sheet;
    info.rect = SDL_Rect{row.x, row.y, static_cast<Uint16>(row.w), static_cast<Uint16>(row.h)};
    info.spanX = row.spanX;
    info.spanY = row.spanY;
    info.offsetX = row.offsetX;
    info.offsetY = row.offsetY;
    return info;
}

std::int32_t spriteCount(int sheet) {
    return static_cast<std::int32_t>(tableOfSheet(sheet).size());
}

SheetExtent sheetExtent(int sheet) {
    SheetExtent extent;
    for (const SpriteRow& row : tableOfSheet(sheet)) {
        extent.width = std::max(extent.width, row.x + row.w);
        extent.height = std::max(extent.height, row.y + row.h);
    }
    return extent;
}

zanpo::qv::MapGrid expandByThree(const zanpo::qv::MapGrid& grid) {
    zanpo::qv::MapGrid fine(grid.size() * 3);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const auto& row = grid[i];
        for (std::size_t k = 0; k < 3; ++k) fine[3 * i + k].resize(row.size() * 3);
        for (std::size_t j = 0; j < row.size(); ++j) fine[3 * i + 1][3 * j + 1] = row[j];
    }
    return fine;
}

}  // namespace merva_image2
