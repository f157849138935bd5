// The renderer's kept pictures, made through SDL's own blits.
#include "game/render_pictures.h"

#include <algorithm>
#include <cstring>

namespace game {

using zanpo::image::UniqueSurface;

namespace {

// Holds a surface locked for direct pixel access.
class PixelLock {
public:
    // Records whether SDL_LockSurface succeeded so that the destructor unlocks only a surface it
    // really locked; callers test the lock through operator bool before touching pixels.
    explicit PixelLock(SDL_Surface* surface)
        : surface_(surface), locked_(SDL_LockSurface(surface) == 0) {}
    ~PixelLock() {
        if (locked_) SDL_UnlockSurface(surface_);
    }
    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;
    explicit operator bool() const { return locked_; }

private:
    SDL_Surface* surface_;
    bool locked_;
};

// The offsets are computed in 64-bit, so y * pitch cannot overflow int for large coordinates; the
// caller keeps (x, y) inside the surface and holds it locked.
Uint8* pixelAt(SDL_Surface* surface, std::int64_t x, std::int64_t y) {
    return static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
           x * surface->format->BytesPerPixel;
}

// SDL_MapRGB gives black in the surface's own encoding, which for a palette surface is the index
// of the nearest palette entry.
void fillBlack(SDL_Surface* surface) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

}  // namespace

// The result may be inverted (x0 >= x1) when the areas are disjoint; empty() treats that as
// nothing.
PixelArea PixelArea::intersect(const PixelArea& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

SDL_Rect PixelArea::rect() const {
    if (empty()) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<Sint16>(x0), static_cast<Sint16>(y0), static_cast<Uint16>(x1 - x0),
                    static_cast<Uint16>(y1 - y0)};
}

// Each palette entry is packed as r << 16 | g << 8 | b, so the colour (1, 2, 3) becomes 0x010203.
// Two looks compare equal only when the entry counts and every entry match.
SurfaceLook SurfaceLook::of(const SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    SurfaceLook look;
    look.bitsPerPixel = f->BitsPerPixel;
    look.bytesPerPixel = f->BytesPerPixel;
    look.rMask = f->Rmask;
    look.gMask = f->Gmask;
    look.bMask = f->Bmask;
    look.aMask = f->Amask;
    if (f->palette) {
        look.palette.reserve(static_cast<std::size_t>(f->palette->ncolors));
        for (int i = 0; i < f->palette->ncolors; ++i) {
            const SDL_Color& c = f->palette->colors[i];
            look.palette.push_back(Uint32{c.r} << 16 | Uint32{c.g} << 8 | c.b);
        }
    }
    look.blitFlags = surface->flags & (SDL_SRCCOLORKEY | SDL_SRCALPHA);
    look.colorKey = f->colorkey;
    look.alpha = f->alpha;
    return look;
}

// A colour key or alpha flag that `like` lacks is passed as 0, which turns that setting off on the
// new surface instead of leaving SDL's default.
UniqueSurface makeSurfaceLike(const SDL_Surface* like, int w, int h) {
    const SDL_PixelFormat* f = like->format;
    UniqueSurface surface{SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask,
                                               f->Gmask, f->Bmask, f->Amask)};
    if (!surface) return nullptr;
    if (f->palette)
        SDL_SetPalette(surface.get(), SDL_LOGPAL, f->palette->colors, 0, f->palette->ncolors);
    SDL_SetColorKey(surface.get(), like->flags & SDL_SRCCOLORKEY, f->colorkey);
    SDL_SetAlpha(surface.get(), like->flags & SDL_SRCALPHA, f->alpha);
    // Whatever SDL made of it, a surface that would not blit alike is of no use.
    if (!(SurfaceLook::of(surface.get()) == SurfaceLook::of(like))) return nullptr;
    return surface;
}

// Rows p go top to bottom and columns q left to right, so later tiles overlap earlier ones. A
// tile's offsets are subtracted from the cell's anchor: with q = 2 and offsetX = 5, the tile
// starts at viewCellWidth * 2 - 5.
void paintFloorTiles(SDL_Surface* target, const zanpo::qv::MapGrid& floor,
                     const merva_image2::TileSheets& sheets) {
    const zanpo::qv::MapGrid view = zanpo::qv::rotateToView(floor);
    const auto n = static_cast<std::int64_t>(view.size());
    for (std::int64_t p = 0; p < n; ++p) {
        for (std::int64_t q = 0; q < n; ++q) {
            const zanpo::qv::MapCell& cell =
                view[static_cast<std::size_t>(p)][static_cast<std::size_t>(q)];
            if (!cell) continue;
            const auto tile = merva_image2::lookupSprite(3, cell->sprite);
            SDL_Surface* sheet = sheets[cell->sheet];
            if (!tile || !sheet) continue;
            // SDL_BlitSurface writes the clipped rectangles back, so the catalogue rect is copied
            // rather than passed directly.
            SDL_Rect source = tile->rect;
            SDL_Rect at{static_cast<Sint16>(viewCellWidth * q - tile->offsetX),
                        static_cast<Sint16>(viewRowHeight * p + viewTopMargin - tile->offsetY), 0,
                        0};
            SDL_BlitSurface(sheet, &source, target, &at);
        }
    }
}

// Row length comes from the target's pixel size, so both surfaces must use the same bytes per
// pixel. Both locks are released when the function returns.
bool copyPixels(SDL_Surface* from, const PixelArea& area, SDL_Surface* to, std::int64_t x,
                std::int64_t y) {
    if (area.empty()) return true;
    const PixelLock lockFrom(from);
    const PixelLock lockTo(to);
    if (!lockFrom || !lockTo) return false;
    const std::size_t rowBytes =
        static_cast<std::size_t>(area.x1 - area.x0) * to->format->BytesPerPixel;
    for (std::int64_t row = 0; row < area.y1 - area.y0; ++row) {
        std::memcpy(pixelAt(to, x, y + row), pixelAt(from, area.x0, area.y0 + row), rowBytes);
    }
    return true;
}

std::optional<SpritePicture> SpritePicture::make(SDL_Surface* sheet, const SDL_Rect& source,
                                                 const SDL_Surface* canvas,
                                                 const SDL_Surface* screen) {
    // A blending sheet mixes its pixels with the canvas beneath: no picture can stand for that.
    if (sheet->flags & SDL_SRCALPHA) return std::nullopt;
    // rowStart_ gets h + 1 entries even for an empty sprite, so rows() reports h and every row has
    // an empty span range.
    const int w = source.w, h = source.h;
    SpritePicture picture;
    picture.rowStart_.assign(static_cast<std::size_t>(h) + 1, 0);
    if (w == 0 || h == 0) return picture;

    // The sprite blitted onto two canvases of different contents: where both agree it covers
    // the canvas, where both kept their own it is transparent; anything else depends on the
    // canvas beneath it.
    UniqueSurface over0 = makeSurfaceLike(canvas, w, h);
    UniqueSurface over1 = makeSurfaceLike(canvas, w, h);
    UniqueSurface onCanvas = makeSurfaceLike(canvas, w, h);
    picture.pixels_ = makeSurfaceLike(screen, w, h);
    if (!over0 || !over1 || !onCanvas || !picture.pixels_) return std::nullopt;
    // The whole pitch is filled, padding included, so every pixel starts as all 0x00 on one
    // surface and all 0xFF on the other.
    for (auto [surface, fill] : {std::pair{over0.get(), 0x00}, std::pair{over1.get(), 0xFF}}) {
        const PixelLock lock(surface);
        if (!lock) return std::nullopt;
        std::memset(surface->pixels, fill, static_cast<std::size_t>(surface->pitch) * surface->h);
    }
    for (SDL_Surface* surface : {over0.get(), over1.get()}) {
        // A fresh copy of source and of the target point is used for each blit, because SDL clips
        // and overwrites the rects it is given.
        SDL_Rect from = source;
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(sheet, &from, surface, &at);
    }
    fillBlack(onCanvas.get());
    {
        const PixelLock lock0(over0.get()), lock1(over1.get()), lockCanvas(onCanvas.get());
        if (!lock0 || !lock1 || !lockCanvas) return std::nullopt;
        const int bytes = canvas->format->BytesPerPixel;
        for (int y = 0; y < h; ++y) {
            // Where the two blits agree, the sprite covered the pixel. For example, a five-pixel
            // row covered at columns 1 to 3 skips column 0, records span {1, 4} and skips column
            // 4.
            for (int x = 0; x < w;) {
                const Uint8* a = pixelAt(over0.get(), x, y);
                const Uint8* b = pixelAt(over1.get(), x, y);
                if (std::memcmp(a, b, static_cast<std::size_t>(bytes)) != 0) {
                    // A pixel that differs is transparent only if both surfaces kept their fill
                    // unchanged; any other difference means the result depends on the canvas
                    // below, so no picture is made.
                    const bool kept =
                        std::all_of(a, a + bytes, [](Uint8 v) { return v == 0x00; }) &&
                        std::all_of(b, b + bytes, [](Uint8 v) { return v == 0xFF; });
                    if (!kept) return std::nullopt;
                    ++x;
                    continue;
                }
                const int begin = x;
                for (; x < w && std::memcmp(pixelAt(over0.get(), x, y), pixelAt(over1.get(), x, y),
                                            static_cast<std::size_t>(bytes)) == 0;
                     ++x) {}
                // Only covered runs reach onCanvas; everything else stays black, which matches
                // what a black screen shows there after the canvas blit.
                std::memcpy(pixelAt(onCanvas.get(), begin, y), pixelAt(over0.get(), begin, y),
                            static_cast<std::size_t>(x - begin) * bytes);
                picture.spans_.push_back(
                    {static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x)});
            }
            // Stores where the next row's spans begin, so row y's spans are [rowStart_[y],
            // rowStart_[y + 1]).
            picture.rowStart_[static_cast<std::size_t>(y) + 1] =
                static_cast<std::uint32_t>(picture.spans_.size());
        }
    }
    // What the screen shows of those canvas pixels: the canvas blitted onto a black screen.
    fillBlack(picture.pixels_.get());
    // The canvas-format pixels pass through SDL's own conversion to the screen format, so the kept
    // copy matches what a real blit would produce.
    SDL_BlitSurface(onCanvas.get(), nullptr, picture.pixels_.get(), nullptr);
    return picture;
}

void SpritePicture::draw(SDL_Surface* screen, std::int64_t x, std::int64_t y, int rows,
                         const PixelArea& clip) const {
    // An empty sprite has no surface and draws nothing.
    if (!pixels_) return;
    const PixelArea area =
        PixelArea{x, y, x + pixels_->w, y + std::min(rows, pixels_->h)}.intersect(clip);
    if (area.empty()) return;
    const std::size_t bytes = screen->format->BytesPerPixel;
    // `rows` cuts off the bottom for sinking sprites, and `clip` limits columns and rows. With the
    // picture at x = -3, span {1, 4} and clip x0 = 0, one pixel is copied from picture column 3 to
    // screen column 0.
    for (std::int64_t row = area.y0 - y; row < area.y1 - y; ++row) {
        const auto r = static_cast<std::size_t>(row);
        for (std::uint32_t i = rowStart_[r]; i < rowStart_[r + 1]; ++i) {
            const std::int64_t begin = std::max(x + spans_[i].begin, area.x0);
            const std::int64_t end = std::min(x + spans_[i].end, area.x1);
            if (begin >= end) continue;
            std::memcpy(pixelAt(screen, begin, y + row), pixelAt(pixels_.get(), begin - x, row),
                        static_cast<std::size_t>(end - begin) * bytes);
        }
    }
}

// If the sheets, the canvas look or the canvas size change, every kept picture is dropped. If only
// the screen look changes, just the screen-format pictures are dropped, and the canvas floor
// stays.
void PictureCache::begin(const merva_image2::TileSheets& sheets, const SDL_Surface* canvas,
                         const SDL_Surface* screen) {
    sheets_ = &sheets;
    canvas_ = canvas;
    screen_ = screen;
    SurfaceLook canvasLook = SurfaceLook::of(canvas);
    if (sheets.identity() != sheetsIdentity_ || canvasLook_ != canvasLook ||
        canvas->w != canvasWidth_ || canvas->h != canvasHeight_) {
        sheetsIdentity_ = sheets.identity();
        canvasLook_ = std::move(canvasLook);
        canvasWidth_ = canvas->w;
        canvasHeight_ = canvas->h;
        floor_.reset();
        canvasFloor_.reset();
        screenFloor_.reset();
        sprites_.clear();
    }
    if (screen) {
        SurfaceLook screenLook = SurfaceLook::of(screen);
        if (screenLook_ != screenLook) {
            screenLook_ = std::move(screenLook);
            screenFloor_.reset();
            sprites_.clear();
        }
    }
}

SDL_Surface* PictureCache::canvasFloor(const zanpo::qv::MapGrid& floor) {
    // The floor map is compared by value, cell by cell, so a rebuilt map at the same address still
    // counts as a change.
    if (canvasFloor_ && floor_ == floor) return canvasFloor_.get();
    floor_ = floor;
    // The screen floor was made from the old canvas floor, so it has to go too.
    screenFloor_.reset();
    canvasFloor_ = makeSurfaceLike(canvas_, canvas_->w, canvas_->h);
    if (!canvasFloor_) return nullptr;
    fillBlack(canvasFloor_.get());
    paintFloorTiles(canvasFloor_.get(), floor, *sheets_);
    return canvasFloor_.get();
}

SDL_Surface* PictureCache::screenFloor(const zanpo::qv::MapGrid& floor) {
    // canvasFloor is asked first, so that a changed floor map drops screenFloor_ before the kept
    // one is reused below.
    SDL_Surface* base = canvasFloor(floor);
    if (!base || !screen_) return nullptr;
    if (screenFloor_) return screenFloor_.get();
    screenFloor_ = makeSurfaceLike(screen_, base->w, base->h);
    if (!screenFloor_) return nullptr;
    fillBlack(screenFloor_.get());
    // Filling with black first and then blitting copies exactly what drawing the canvas onto a
    // freshly blackened screen would produce.
    SDL_BlitSurface(base, nullptr, screenFloor_.get(), nullptr);
    return screenFloor_.get();
}

const SpritePicture* PictureCache::sprite(int sheet, int sprite) {
    if (!screen_) return nullptr;
    auto found = sprites_.find({sheet, sprite});
    if (found == sprites_.end()) {
        std::optional<SpritePicture> picture;
        SDL_Surface* surface = (*sheets_)[sheet];
        const auto info = merva_image2::lookupSprite(sheet, sprite);
        if (surface && info) picture = SpritePicture::make(surface, info->rect, canvas_, screen_);
        // A failed or blending sprite is stored as an empty optional, so it is not tried again
        // until begin drops the map.
        found = sprites_.emplace(std::pair{sheet, sprite}, std::move(picture)).first;
    }
    return found->second ? &*found->second : nullptr;
}

}  // namespace game
