// Surface services shared by the game: pixel reads, the canvas channel masks, owned surfaces.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <memory>

namespace zanpo::image {

// Channel masks of a 32-bit pixel whose bytes lie in memory as R, G, B, A on a little-endian
// host. The game creates its off-screen canvas with these masks.
struct RGBAMask {
    std::uint32_t Rmask = 0;
    std::uint32_t Gmask = 0;
    std::uint32_t Bmask = 0;
    std::uint32_t Amask = 0;
};

// The one shared record (0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000), made on the first
// call; every call returns the same object, which lives until the process ends. Main thread only.
const RGBAMask& getRGBAMask();

// The raw value of pixel (x column, y row): a palette index for 1 byte per pixel, the 16- or
// 32-bit value in host byte order for 2 or 4 bytes, bytes 0 + 1 * 256 + 2 * 65536 for 3 bytes,
// and 0 for any other pixel size. The caller locks the surface and keeps (x, y) inside it;
// nothing is checked here.
std::uint32_t getPixel(const SDL_Surface* surface, std::int32_t x, std::int32_t y);

// Frees a surface with SDL_FreeSurface; safe with null, and for software surfaces also after
// SDL_Quit (the display surface is SDL's own and is never freed by it).
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
};

// Sole owner of one surface.
using UniqueSurface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace zanpo::image
