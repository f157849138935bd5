// The quarter-view scene renderer: only what reaches the screen is drawn, from kept pictures
// straight onto the screen, or through the canvas with SDL's blits when a picture cannot serve.
#include "game/render.h"

#include "game/movement.h"
#include "game/render_pictures.h"
#include "game/render_tools.h"
#include "game/world.h"
#include "zanpo/error/error.h"
#include "zanpo/image/image.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace game {

namespace {

using merva_image2::SpriteInfo;
using merva_image2::TileSheets;
using zanpo::qv::MapGrid;
using zanpo::qv::ViewPosition;

constexpr std::int64_t sinkPixelsPerFrame = 4;
constexpr int pillarSheet = 0;
constexpr int pillarSprite = 16;
// Where the pillar's anchor lands on the screen, from the screen's centre (W/2, H/2), in pixels.
constexpr int pillarAnchorX = -16;
constexpr int pillarAnchorY = 32;

// Rectangle coordinates are 16-bit signed, as SDL keeps them; wider values wrap the same way.
Sint16 rectCoordinate(std::int64_t value) { return static_cast<Sint16>(value); }

// A wall piece of the view grid with its catalogue record.
struct ViewPiece {
    std::int32_t row = 0, column = 0;  // view cell
    int sheet = 0, sprite = 0;
    SpriteInfo info;
    bool arch = false;  // sinks when the arch does
};

// The wall pieces inside the scanned n x n view grid of the wall map, in drawing order (view
// rows top to bottom, each left to right). Pieces the catalogue does not know are left out.
struct WallLayer {
    MapGrid walls;
    int n = -1;
    std::vector<ViewPiece> pieces;
    bool badSheet = false;  // a scanned cell names a sheet other than 0, 1 and 2
};

const WallLayer& wallLayerFor(const MapGrid& walls, int n) {
    static WallLayer layer;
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
            const auto info = merva_image2::lookupSprite(cell->sheet, cell->sprite);
            if (!info) continue;
            const bool arch = cell->sheet == 2 && (cell->sprite == 7 || cell->sprite == 8);
            layer.pieces.push_back(ViewPiece{p, q, cell->sheet, cell->sprite, *info, arch});
        }
    }
    return layer;
}

// One sprite blit of the object layer.
struct SpriteDraw {
    int sheet = 0, sprite = 0;
    SDL_Rect source{};    // on the sheet; shortened from below while sinking
    Sint16 x = 0, y = 0;  // top-left corner on the canvas
};

// The object layer of one frame: the blits that reach `visible` (canvas pixels), in drawing order.
struct ObjectLayer {
    const FrameView& view;
    const WallLayer& walls;
    const TileSheets& sheets;
    ViewPosition pillarCell;  // where the pillar is drawn, crossed step included
    PixelArea visible;

    void list(std::vector<SpriteDraw>& out) const {
        out.clear();
        const bool pillarInView = pillarCell.row >= 0 && pillarCell.row < walls.n &&
                                  pillarCell.column >= 0 && pillarCell.column < walls.n;
        bool pillarListed = !pillarInView;
        for (const ViewPiece& piece : walls.pieces) {
            // The pillar goes before a piece sharing its view cell.
            if (!pillarListed && std::pair{piece.row, piece.column} >=
                                     std::pair{pillarCell.row, pillarCell.column}) {
                listPillar(out);
                pillarListed = true;
            }
            add(out, piece.sheet, piece.sprite, piece.info,
                viewCellWidth * piece.column - piece.info.offsetX,
                viewRowHeight * piece.row + viewTopMargin - piece.info.offsetY,
                view.sinkMode == 2 && piece.arch);
        }
        if (!pillarListed) listPillar(out);
    }

private:
    void listPillar(std::vector<SpriteDraw>& out) const {
        static const SpriteInfo info = *merva_image2::lookupSprite(pillarSheet, pillarSprite);
        add(out, pillarSheet, pillarSprite, info,
            viewCellWidth * pillarCell.column - info.offsetX + 2 * std::int64_t{view.offsetX},
            viewRowHeight * pillarCell.row + viewTopMargin - info.offsetY + view.offsetY,
            view.sinkMode == 1);
    }

    // A sinking sprite keeps its top h - 4k rows and moves 4k pixels down (k = sinkFrames).
    void add(std::vector<SpriteDraw>& out, int sheet, int sprite, const SpriteInfo& info,
             std::int64_t x, std::int64_t y, bool sinks) const {
        if (!sheets[sheet]) return;
        SDL_Rect source = info.rect;
        if (sinks) {
            const std::int64_t depth = sinkPixelsPerFrame * view.sinkFrames;
            if (depth >= source.h) return;
            source.h = static_cast<Uint16>(source.h - depth);
            y += depth;
        }
        const SpriteDraw draw{sheet, sprite, source, rectCoordinate(x), rectCoordinate(y)};
        if (!visible.overlaps(PixelArea{draw.x, draw.y, draw.x + std::int64_t{source.w},
                                        draw.y + std::int64_t{source.h}})) {
            return;
        }
        out.push_back(draw);
    }
};

PictureCache& pictures() {
    static PictureCache cache;
    return cache;
}

std::vector<SpriteDraw>& frameSprites() {
    static std::vector<SpriteDraw> sprites;
    return sprites;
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

// Paints the canvas inside `visible` (within its clip rectangle) as a full repaint would.
void paintCanvas(SDL_Surface* canvas, const MapGrid& floor, const TileSheets& sheets,
                 const std::vector<SpriteDraw>& sprites, const PixelArea& visible) {
    if (visible.empty()) return;
    const ClipGuard clip(canvas, visible.rect());
    SDL_Surface* floorLayer = pictures().canvasFloor(floor);
    if (!floorLayer || !copyPixels(floorLayer, visible, canvas, visible.x0, visible.y0)) {
        SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));
        paintFloorTiles(canvas, floor, sheets);
    }
    for (const SpriteDraw& draw : sprites) {
        SDL_Rect source = draw.source;
        SDL_Rect at{draw.x, draw.y, 0, 0};
        SDL_BlitSurface(sheets[draw.sheet], &source, canvas, &at);
    }
}

// Fills the screen's clip rectangle black outside `kept`.
void blackOutside(SDL_Surface* screen, const PixelArea& kept) {
    const PixelArea clip = PixelArea::of(screen->clip_rect);
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    if (kept.empty()) {
        SDL_FillRect(screen, nullptr, black);
        return;
    }
    const PixelArea bands[] = {
        {clip.x0, clip.y0, clip.x1, kept.y0},
        {clip.x0, kept.y1, clip.x1, clip.y1},
        {clip.x0, kept.y0, kept.x0, kept.y1},
        {kept.x1, kept.y0, clip.x1, kept.y1},
    };
    for (const PixelArea& band : bands) {
        const PixelArea area = band.intersect(clip);
        if (area.empty()) continue;
        SDL_Rect rect = area.rect();
        SDL_FillRect(screen, &rect, black);
    }
}

// Draws the frame straight onto the screen from the kept pictures: `window` is the part of the
// canvas that reaches the screen, whose top-left corner lands at (left, top). False when a
// picture is missing or a surface cannot be locked; the frame must then be drawn another way.
bool drawFromPictures(SDL_Surface* screen, const MapGrid& floor,
                      const std::vector<SpriteDraw>& sprites, const PixelArea& window, Sint16 left,
                      Sint16 top) {
    SDL_Surface* floorPicture = pictures().screenFloor(floor);
    if (!floorPicture) return false;
    static std::vector<const SpritePicture*> pictured;
    pictured.clear();
    for (const SpriteDraw& draw : sprites) {
        const SpritePicture* picture = pictures().sprite(draw.sheet, draw.sprite);
        if (!picture || draw.source.h > picture->rows()) return false;
        pictured.push_back(picture);
    }

    const PixelArea shown = window.moved(left, top);
    blackOutside(screen, shown);
    if (shown.empty()) return true;
    if (!copyPixels(floorPicture, window, screen, shown.x0, shown.y0)) return false;
    if (SDL_LockSurface(screen) != 0) return false;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        pictured[i]->draw(screen, sprites[i].x + std::int64_t{left},
                          sprites[i].y + std::int64_t{top}, sprites[i].source.h, shown);
    }
    SDL_UnlockSurface(screen);
    return true;
}

// What every frame starts with: the wall pieces and the "assert" check.
const WallLayer& beginFrame(const MapGrid& walls, int n) {
    const WallLayer& layer = wallLayerFor(walls, n);
    if (layer.badSheet) throw zanpo::Error("assert");
    return layer;
}

ViewPosition pillarCellOf(ViewPosition pillar, std::int32_t offsetX, std::int32_t offsetY,
                          bool crossed) {
    if (!crossed) return pillar;
    const ViewStep step = viewStepOf(offsetX, offsetY);
    return {pillar.row + step.rows, pillar.column + step.columns};
}

}  // namespace

void composeView(const GameState& state, const MapGrid& floor, const MapGrid& walls,
                 const TileSheets& sheets, SDL_Surface* canvas, std::int32_t offsetX,
                 std::int32_t offsetY, ViewPosition pillar, bool crossed,
                 std::optional<SDL_Rect> region) {
    const WallLayer& layer = beginFrame(walls, zanpo::qv::diagonalSize(floor));
    PixelArea visible = PixelArea::of(canvas->clip_rect);
    if (region) visible = visible.intersect(PixelArea::of(*region));
    if (visible.empty()) return;

    pictures().begin(sheets, canvas, nullptr);
    std::vector<SpriteDraw>& sprites = frameSprites();
    const FrameView view = frameViewOf(state, offsetX, offsetY, crossed);
    const ObjectLayer objects{view, layer, sheets, pillarCellOf(pillar, offsetX, offsetY, crossed),
                              visible};
    objects.list(sprites);
    paintCanvas(canvas, floor, sheets, sprites, visible);
}

FrameView frameViewOf(const GameState& state, std::int32_t offsetX, std::int32_t offsetY,
                      bool crossed) {
    return {state.playerX, state.playerY, state.sinkMode, state.sinkFrames,
            offsetX,       offsetY,       crossed};
}

void drawScene(SDL_Surface* screen, const GameState& state, const MapGrid& walls,
               const MapGrid& floor, const TileSheets& sheets, SDL_Surface* canvas,
               std::int32_t offsetX, std::int32_t offsetY, bool crossed) {
    const WallLayer& layer = beginFrame(walls, zanpo::qv::diagonalSize(floor));
    // Everything below reads the state and the move through the view only.
    const FrameView view = frameViewOf(state, offsetX, offsetY, crossed);
    const auto rows = static_cast<std::int32_t>(walls.size());
    const ViewPosition pillar =
        zanpo::qv::toViewPosition(3 * view.playerX + 1, 3 * view.playerY + 1, 3 * rows);

    // The canvas's top-left corner on the screen, chosen so the pillar's anchor lands on
    // (W/2 - 16, H/2 + 32) whatever its offsets.
    const Sint16 left = rectCoordinate(screen->w / 2 - viewCellWidth * pillar.column -
                                       2 * std::int64_t{view.offsetX} + pillarAnchorX);
    const Sint16 top = rectCoordinate(screen->h / 2 - viewRowHeight * pillar.row - view.offsetY -
                                      viewTopMargin + pillarAnchorY);

    // The canvas pixels that land inside the screen's clip rectangle; nothing else is seen.
    const PixelArea window = PixelArea::of(screen->clip_rect)
                                 .moved(-left, -top)
                                 .intersect(PixelArea{0, 0, canvas->w, canvas->h});

    pictures().begin(sheets, canvas, screen);
    std::vector<SpriteDraw>& sprites = frameSprites();
    ObjectLayer{view, layer, sheets, pillarCellOf(pillar, view.offsetX, view.offsetY, view.crossed),
                window}
        .list(sprites);

    // The pictures stand for a canvas that is cleared and repainted whole; a canvas clipped by
    // its owner, or run-length encoded, is drawn through SDL.
    const bool wholeCanvas =
        PixelArea::of(canvas->clip_rect) == PixelArea{0, 0, canvas->w, canvas->h} &&
        !(canvas->flags & SDL_RLEACCEL);
    if (wholeCanvas && drawFromPictures(screen, floor, sprites, window, left, top)) return;

    paintCanvas(canvas, floor, sheets, sprites, window.intersect(PixelArea::of(canvas->clip_rect)));
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_Rect at{left, top, 0, 0};
    SDL_BlitSurface(canvas, nullptr, screen, &at);
}

SDL_Rect pillarArea(const TileSheets& sheets, int width, int height) {
    SDL_Surface* sheet = sheets[pillarSheet];
    const SpriteInfo info = *merva_image2::lookupSprite(pillarSheet, pillarSprite);
    if (sheet == nullptr || SDL_LockSurface(sheet) != 0) return {};
    const SDL_PixelFormat& format = *sheet->format;
    const bool keyed = (sheet->flags & SDL_SRCCOLORKEY) != 0;
    const bool alpha = (sheet->flags & SDL_SRCALPHA) != 0 && format.Amask != 0;
    int left = info.rect.w, right = -1, top = info.rect.h, bottom = -1;
    for (int y = 0; y < info.rect.h && info.rect.y + y < sheet->h; ++y) {
        for (int x = 0; x < info.rect.w && info.rect.x + x < sheet->w; ++x) {
            const Uint32 pixel = zanpo::image::getPixel(sheet, info.rect.x + x, info.rect.y + y);
            // SDL's blits ignore the colour key of a sheet blended by its alpha channel.
            if (alpha ? (pixel & format.Amask) == 0 : keyed && pixel == format.colorkey) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    SDL_UnlockSurface(sheet);
    if (right < 0) return {};
    // The sprite's top-left corner lies (offsetX, offsetY) up and left of the pillar's anchor.
    const int spriteX = width / 2 + pillarAnchorX - info.offsetX;
    const int spriteY = height / 2 + pillarAnchorY - info.offsetY;
    return {rectCoordinate(spriteX + left), rectCoordinate(spriteY + top),
            static_cast<Uint16>(right - left + 1), static_cast<Uint16>(bottom - top + 1)};
}

}  // namespace game
