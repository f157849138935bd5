// The quarter-view scene renderer: composes only the part of the canvas that reaches the screen,
// from cached wall pieces and a cached floor layer.
#include "game/render.h"

#include "game/movement.h"
#include "game/world.h"
#include "zanpo/error/error.h"
#include "zanpo/image/image.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace game {

std::int32_t sinkMode = 0;
std::int32_t sinkFrames = 0;

namespace {

using merva_image2::SpriteInfo;
using merva_image2::TileSheets;
using zanpo::image::UniqueSurface;
using zanpo::qv::MapGrid;
using zanpo::qv::ViewPosition;

// View cell (p, q) anchors at canvas pixel (16 q, 8 p + anchorTop): the band above view row 0
// leaves room for pieces that rise above their cell.
constexpr std::int64_t cellWidth = 16;
constexpr std::int64_t cellHeight = 8;
constexpr std::int64_t anchorTop = 80;
constexpr std::int64_t sinkPixelsPerFrame = 4;
constexpr int pillarSheet = 0;
constexpr int pillarSprite = 16;

// Rectangle coordinates are 16-bit signed, as SDL keeps them; wider values wrap the same way.
Sint16 rectCoordinate(std::int64_t value) { return static_cast<Sint16>(value); }

// A half-open pixel area [x0, x1) x [y0, y1), in plain integers so no edge can wrap.
struct Area {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static Area of(const SDL_Rect& r) { return {r.x, r.y, r.x + std::int64_t{r.w}, r.y + std::int64_t{r.h}}; }
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    Area intersect(const Area& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool overlaps(const Area& o) const { return !intersect(o).empty(); }
    // Only for areas inside a surface, whose coordinates fit.
    SDL_Rect rect() const {
        if (empty()) return SDL_Rect{0, 0, 0, 0};
        return SDL_Rect{static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0),
                        static_cast<Uint16>(y1 - y0)};
    }
};

// Everything about a surface's pixels that decides what a blit or a colour mapping onto it gives.
struct CanvasFormat {
    int width = 0, height = 0;
    Uint8 bitsPerPixel = 0, bytesPerPixel = 0;
    Uint32 rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    std::vector<Uint32> palette;  // packed r, g, b of each entry; empty without a palette

    static CanvasFormat of(const SDL_Surface* surface) {
        const SDL_PixelFormat* f = surface->format;
        CanvasFormat format{surface->w, surface->h, f->BitsPerPixel, f->BytesPerPixel,
                            f->Rmask,   f->Gmask,   f->Bmask,        f->Amask,
                            {}};
        if (f->palette) {
            for (int i = 0; i < f->palette->ncolors; ++i) {
                const SDL_Color& c = f->palette->colors[i];
                format.palette.push_back(Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b);
            }
        }
        return format;
    }
    friend bool operator==(const CanvasFormat&, const CanvasFormat&) = default;
};

// A wall piece of the view grid with its catalogue record.
struct ViewPiece {
    std::int32_t row = 0, column = 0;  // view cell
    int sheet = 0;
    SpriteInfo sprite;
    bool arch = false;  // sinks when the arch does
};

// The wall pieces inside the scanned n x n view grid, in drawing order (view rows top to bottom,
// each left to right); pieces the catalogue does not know are left out.
struct WallLayer {
    MapGrid walls;
    int n = -1;
    std::vector<ViewPiece> pieces;
    bool badSheet = false;  // a scanned cell names a sheet other than 0, 1 and 2
};

// The floor layer as a full repaint paints it: black, then every floor tile, on a surface of
// the canvas's size and format.
struct FloorLayer {
    MapGrid floor;
    std::uint64_t sheets = 0;
    CanvasFormat format;
    UniqueSurface picture;
};

WallLayer& wallCache() {
    static WallLayer layer;
    return layer;
}

FloorLayer& floorCache() {
    static FloorLayer layer;
    return layer;
}

const WallLayer& wallLayerFor(const MapGrid& walls, int n) {
    WallLayer& layer = wallCache();
    if (layer.n == n && layer.walls == walls) return layer;

    layer = WallLayer{walls, n, {}, false};
    const MapGrid view = zanpo::qv::rotateToView(merva_image2::expandByThree(walls));
    for (std::int32_t p = 0; p < n; ++p) {
        for (std::int32_t q = 0; q < n; ++q) {
            const zanpo::qv::MapCell cell = zanpo::qv::cellAt(view, q, p);
            if (!cell) continue;
            if (cell->sheet < 0 || cell->sheet > 2) {
                layer.badSheet = true;
                continue;
            }
            const auto sprite = merva_image2::lookupSprite(cell->sheet, cell->sprite);
            if (!sprite) continue;
            const bool arch = cell->sheet == 2 && (cell->sprite == 7 || cell->sprite == 8);
            layer.pieces.push_back(ViewPiece{p, q, cell->sheet, *sprite, arch});
        }
    }
    return layer;
}

// Blits one sprite with its top-left corner at (x, y) on the target, shortened by the sinking
// rule when `sinks`; skipped when it cannot reach `visible`.
void drawSprite(SDL_Surface* sheet, const SpriteInfo& sprite, SDL_Surface* target, std::int64_t x,
                std::int64_t y, bool sinks, const Area& visible) {
    if (!sheet) return;
    SDL_Rect source = sprite.rect;
    if (sinks) {
        const std::int64_t depth = sinkPixelsPerFrame * sinkFrames;
        if (depth >= source.h) return;
        source.h = static_cast<Uint16>(source.h - depth);
        y += depth;
    }
    SDL_Rect at{rectCoordinate(x), rectCoordinate(y), 0, 0};
    if (!visible.overlaps(Area{at.x, at.y, at.x + std::int64_t{source.w}, at.y + std::int64_t{source.h}})) return;
    SDL_BlitSurface(sheet, &source, target, &at);
}

// Paints the floor tiles of every filled view cell onto the target; blits outside `visible`
// are skipped (the target's clip rectangle does the exact clipping).
void paintFloorTiles(SDL_Surface* target, const MapGrid& floor, const TileSheets& sheets, const Area& visible) {
    const MapGrid view = zanpo::qv::rotateToView(floor);
    const auto n = static_cast<std::int32_t>(view.size());
    for (std::int32_t p = 0; p < n; ++p) {
        for (std::int32_t q = 0; q < n; ++q) {
            const zanpo::qv::MapCell& cell = view[p][q];
            if (!cell) continue;
            const auto tile = merva_image2::lookupSprite(3, cell->sprite);
            if (!tile) continue;
            drawSprite(sheets[cell->sheet], *tile, target, cellWidth * q - tile->offsetX,
                       cellHeight * p + anchorTop - tile->offsetY, false, visible);
        }
    }
}

// The cached floor layer for this floor, these sheets and this canvas; null when no surface
// could be made for it.
SDL_Surface* floorLayerFor(const MapGrid& floor, const TileSheets& sheets, const SDL_Surface* canvas) {
    FloorLayer& layer = floorCache();
    CanvasFormat format = CanvasFormat::of(canvas);
    if (layer.picture && layer.sheets == sheets.identity() && layer.format == format && layer.floor == floor) {
        return layer.picture.get();
    }

    layer = FloorLayer{};
    const SDL_PixelFormat* f = canvas->format;
    UniqueSurface picture{SDL_CreateRGBSurface(SDL_SWSURFACE, canvas->w, canvas->h, f->BitsPerPixel, f->Rmask,
                                               f->Gmask, f->Bmask, f->Amask)};
    if (!picture || picture->format->BytesPerPixel != f->BytesPerPixel) return nullptr;
    if (f->palette) SDL_SetPalette(picture.get(), SDL_LOGPAL, f->palette->colors, 0, f->palette->ncolors);
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGB(picture->format, 0, 0, 0));
    paintFloorTiles(picture.get(), floor, sheets, Area::of(picture->clip_rect));

    layer = FloorLayer{floor, sheets.identity(), std::move(format), std::move(picture)};
    return layer.picture.get();
}

// Copies the pixels of `area` from one surface to another of the same size and pixel format.
bool copyPixels(SDL_Surface* from, SDL_Surface* to, const Area& area) {
    if (SDL_LockSurface(from) != 0) return false;
    if (SDL_LockSurface(to) != 0) {
        SDL_UnlockSurface(from);
        return false;
    }
    const std::size_t bytes = to->format->BytesPerPixel;
    const std::size_t rowBytes = static_cast<std::size_t>(area.x1 - area.x0) * bytes;
    for (std::int64_t y = area.y0; y < area.y1; ++y) {
        const auto* source = static_cast<const std::uint8_t*>(from->pixels) + y * from->pitch + area.x0 * bytes;
        auto* target = static_cast<std::uint8_t*>(to->pixels) + y * to->pitch + area.x0 * bytes;
        std::memcpy(target, source, rowBytes);
    }
    SDL_UnlockSurface(to);
    SDL_UnlockSurface(from);
    return true;
}

// Restricts a surface's clip rectangle for the lifetime of the guard.
class ClipGuard {
public:
    ClipGuard(SDL_Surface* surface, const SDL_Rect& clip) : surface_(surface) {
        SDL_GetClipRect(surface_, &saved_);
        SDL_SetClipRect(surface_, &clip);
    }
    ~ClipGuard() { SDL_SetClipRect(surface_, &saved_); }
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    SDL_Surface* surface_;
    SDL_Rect saved_{};
};

}  // namespace

void composeView(const MapGrid& floor, const MapGrid& walls, const TileSheets& sheets, SDL_Surface* canvas,
                 std::int32_t offsetX, std::int32_t offsetY, ViewPosition pillar, bool crossed,
                 std::optional<SDL_Rect> region) {
    if (sinkMode != 0) ++sinkFrames;
    const int n = zanpo::qv::diagonalSize(floor);
    const ViewStep step = crossed ? viewStepOf(offsetX, offsetY) : ViewStep{};

    const WallLayer& wallLayer = wallLayerFor(walls, n);
    if (wallLayer.badSheet) throw zanpo::Error("assert");

    Area visible = Area::of(canvas->clip_rect);
    if (region) visible = visible.intersect(Area::of(*region));
    if (visible.empty()) return;

    // Floor: copied from the cached layer, or painted tile by tile when it could not be made.
    SDL_Surface* floorLayer = floorLayerFor(floor, sheets, canvas);
    const ClipGuard clip(canvas, visible.rect());
    if (!floorLayer || !copyPixels(floorLayer, canvas, visible)) {
        SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
        paintFloorTiles(canvas, floor, sheets, visible);
    }

    // Wall pieces row by row, left to right; the pillar goes before a piece sharing its cell.
    const std::int32_t pillarRow = pillar.row + step.rows;
    const std::int32_t pillarColumn = pillar.column + step.columns;
    const bool pillarInView = pillarRow >= 0 && pillarRow < n && pillarColumn >= 0 && pillarColumn < n;
    const auto drawPillar = [&] {
        static const SpriteInfo sprite = *merva_image2::lookupSprite(pillarSheet, pillarSprite);
        drawSprite(sheets[pillarSheet], sprite, canvas, cellWidth * pillarColumn - sprite.offsetX + 2 * std::int64_t{offsetX},
                   cellHeight * pillarRow + anchorTop - sprite.offsetY + offsetY, sinkMode == 1, visible);
    };
    bool pillarDrawn = !pillarInView;
    for (const ViewPiece& piece : wallLayer.pieces) {
        if (!pillarDrawn && std::pair{piece.row, piece.column} >= std::pair{pillarRow, pillarColumn}) {
            drawPillar();
            pillarDrawn = true;
        }
        drawSprite(sheets[piece.sheet], piece.sprite, canvas, cellWidth * piece.column - piece.sprite.offsetX,
                   cellHeight * piece.row + anchorTop - piece.sprite.offsetY, sinkMode == 2 && piece.arch, visible);
    }
    if (!pillarDrawn) drawPillar();
}

void drawScene(SDL_Surface* screen, const MapGrid& walls, const MapGrid& floor, const TileSheets& sheets,
               SDL_Surface* canvas, std::int32_t offsetX, std::int32_t offsetY, bool crossed) {
    const auto rows = static_cast<std::int32_t>(walls.size());
    const ViewPosition pillar = zanpo::qv::toViewPosition(3 * playerX + 1, 3 * playerY + 1, 3 * rows);

    // The canvas's top-left corner on the screen, chosen so the pillar's anchor lands on
    // (W/2 - 16, H/2 + 32) whatever its offsets.
    const Sint16 left = rectCoordinate(screen->w / 2 - cellWidth * pillar.column - 2 * std::int64_t{offsetX} - 16);
    const Sint16 top = rectCoordinate(screen->h / 2 - cellHeight * pillar.row - offsetY - 48);

    // The canvas pixels that land inside the screen's clip rectangle; nothing else is seen.
    Area window = Area::of(screen->clip_rect);
    window = Area{window.x0 - left, window.y0 - top, window.x1 - left, window.y1 - top};
    window = window.intersect(Area{0, 0, canvas->w, canvas->h});

    composeView(floor, walls, sheets, canvas, offsetX, offsetY, pillar, crossed, window.rect());

    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect at{left, top, 0, 0};
    SDL_BlitSurface(canvas, nullptr, screen, &at);
}

}  // namespace game
