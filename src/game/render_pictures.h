// Pictures the scene renderer keeps between frames (the floor layer, and every sprite as the
// screen shows it), each made once through SDL's own blits so that it matches them exactly.
#pragma once

#include "game/dimensions.h"
#include "merva_image2/merva_image2.h"
#include "zanpo/image/image.h"
#include "zanpo/qv/qv.h"

#include <SDL/SDL.h>

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace game {

// A half-open pixel area [x0, x1) x [y0, y1), in wide integers so that no edge can wrap.
struct PixelArea {
    std::int64_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static PixelArea of(const SDL_Rect& r) {
        return {r.x, r.y, r.x + std::int64_t{r.w}, r.y + std::int64_t{r.h}};
    }
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    PixelArea intersect(const PixelArea& o) const;
    PixelArea moved(std::int64_t dx, std::int64_t dy) const {
        return {x0 + dx, y0 + dy, x1 + dx, y1 + dy};
    }
    bool overlaps(const PixelArea& o) const { return !intersect(o).empty(); }
    friend bool operator==(const PixelArea&, const PixelArea&) = default;
    // For an area inside a surface, whose coordinates fit; {0, 0, 0, 0} when empty.
    SDL_Rect rect() const;
};

// Everything but the size that decides what a blit onto or from a surface gives: the pixel
// layout, the palette, and the surface's own colour key and alpha settings.
struct SurfaceLook {
    Uint8 bitsPerPixel = 0, bytesPerPixel = 0;
    Uint32 rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    std::vector<Uint32> palette;  // r, g, b of each entry packed; empty without a palette
    Uint32 blitFlags = 0;         // SDL_SRCCOLORKEY, SDL_SRCALPHA and SDL_RLEACCEL of the surface
    Uint32 colorKey = 0;
    Uint8 alpha = 0;

    static SurfaceLook of(const SDL_Surface* surface);
    friend bool operator==(const SurfaceLook&, const SurfaceLook&) = default;
};

// A new w x h software surface with the pixel format, palette and blit settings of `like`;
// null when it cannot be made.
zanpo::image::UniqueSurface makeSurfaceLike(const SDL_Surface* like, int w, int h);

// Blits the tile of every filled cell of the floor's view grid onto `target` (a canvas cleared
// black), in view order, clipped by the target's clip rectangle.
void paintFloorTiles(SDL_Surface* target, const zanpo::qv::MapGrid& floor,
                     const merva_image2::TileSheets& sheets);

// Copies the pixels of `area` of one surface to (x, y) of another of the same pixel size; the
// caller keeps both areas inside their surfaces. False when a surface cannot be locked.
bool copyPixels(SDL_Surface* from, const PixelArea& area, SDL_Surface* to, std::int64_t x,
                std::int64_t y);

// A sprite as the screen shows it after it has been blitted onto the canvas and the canvas onto
// a black screen: its pixels in the screen's format and, row by row, the spans it covers.
class SpritePicture {
public:
    // The picture of `source` on `sheet`, or nothing when what the sprite leaves on the canvas
    // depends on what lies beneath it (a blending sheet): such sprites are drawn by SDL only.
    static std::optional<SpritePicture> make(SDL_Surface* sheet, const SDL_Rect& source,
                                             const SDL_Surface* canvas, const SDL_Surface* screen);

    // Puts the top `rows` rows at screen position (x, y), only inside `clip`. The caller holds
    // the screen locked; the picture was made for the screen's look.
    void draw(SDL_Surface* screen, std::int64_t x, std::int64_t y, int rows,
              const PixelArea& clip) const;

    int rows() const { return static_cast<int>(rowStart_.size()) - 1; }

private:
    struct Span {
        std::uint16_t begin, end;
    };
    zanpo::image::UniqueSurface pixels_;
    std::vector<Span> spans_;
    std::vector<std::uint32_t> rowStart_;  // spans of row r: [rowStart_[r], rowStart_[r + 1])
};

// The renderer's pictures. Each is kept until something it was made from changes: the floor
// map's contents, the identity of the sheets (which never change), the look and size of the
// canvas, the look of the screen. Main thread only.
class PictureCache {
public:
    // Starts a frame drawn with these sheets on this canvas and, unless null, this screen; drops
    // the pictures made for others. The surfaces must outlive the frame's other calls.
    void begin(const merva_image2::TileSheets& sheets, const SDL_Surface* canvas,
               const SDL_Surface* screen);

    // The floor layer as a full repaint leaves it on the canvas (black, then every floor tile),
    // in the canvas's look and size; null when it cannot be made.
    SDL_Surface* canvasFloor(const zanpo::qv::MapGrid& floor);

    // What the screen shows of canvasFloor, pixel for pixel, in the screen's look at canvas size;
    // null without a screen or when it cannot be made.
    SDL_Surface* screenFloor(const zanpo::qv::MapGrid& floor);

    // The picture of a sprite of the catalogue; null without a screen and for sprites drawn by SDL
    // only.
    const SpritePicture* sprite(int sheet, int sprite);

private:
    // This frame's surfaces.
    const merva_image2::TileSheets* sheets_ = nullptr;
    const SDL_Surface* canvas_ = nullptr;
    const SDL_Surface* screen_ = nullptr;

    // What the kept pictures were made for.
    std::uint64_t sheetsIdentity_ = 0;
    std::optional<SurfaceLook> canvasLook_;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    std::optional<SurfaceLook> screenLook_;
    std::optional<zanpo::qv::MapGrid> floor_;

    zanpo::image::UniqueSurface canvasFloor_;
    zanpo::image::UniqueSurface screenFloor_;
    std::map<std::pair<int, int>, std::optional<SpritePicture>>
        sprites_;  // by sheet and sprite number
};

}  // namespace game
