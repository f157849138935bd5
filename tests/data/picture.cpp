// Picture loading for the data tests: any format SDL_image reads, converted to 8-bit RGB.
#include "picture.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace data_test {
namespace {

// The deleter lets Surface release each SDL surface with SDL_FreeSurface when it goes out of
// scope, including on the throws below.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

// The relative path is joined with a single "/", so "images/icon.bmp" becomes NURUBERO_DATA_DIR
// followed by "/images/icon.bmp".
std::string dataPath(const std::string& relative) {
    return std::string(NURUBERO_DATA_DIR) + "/" + relative;
}

Picture loadPicture(const std::string& path) {
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) throw std::runtime_error("cannot load " + path + ": " + IMG_GetError());
    Picture picture;
    picture.width = loaded->w;
    picture.height = loaded->h;
    // Both flags are read from the file as loaded, before the two calls below clear surface alpha
    // and the colour key.
    picture.hasAlpha = loaded->format->Amask != 0 || (loaded->flags & SDL_SRCALPHA) != 0;
    picture.hasColorKey = (loaded->flags & SDL_SRCCOLORKEY) != 0;

    // A 32-bit 0x00RRGGBB copy: its pixels read the same on every machine.
    Surface model(SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0));
    if (!model) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
    // Clearing surface alpha and the colour key first makes the conversion copy every colour as it
    // is. Key pixels then keep (255, 0, 255) instead of being blended or skipped.
    SDL_SetAlpha(loaded.get(), 0, SDL_ALPHA_OPAQUE);
    SDL_SetColorKey(loaded.get(), 0, 0);
    // The 1 x 1 model surface only lends its pixel format (32 bits, red in bits 16 to 23, green 8
    // to 15, blue 0 to 7) to the conversion.
    Surface rgb(SDL_ConvertSurface(loaded.get(), model->format, SDL_SWSURFACE));
    if (!rgb)
        throw std::runtime_error(std::string("cannot convert ") + path + ": " + SDL_GetError());

    // The product is taken in size_t so a large picture cannot overflow int.
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    SDL_LockSurface(rgb.get());
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(rgb->pixels) + static_cast<std::ptrdiff_t>(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) {
            const Uint32 p = row[x];
            // For p = 0x00FF00FF, shifting by 16 gives red 255, by 8 gives green 0, and the low
            // byte gives blue 255: the key.
            picture.pixels.push_back({static_cast<std::uint8_t>(p >> 16),
                                      static_cast<std::uint8_t>(p >> 8),
                                      static_cast<std::uint8_t>(p)});
        }
    }
    SDL_UnlockSurface(rgb.get());
    return picture;
}

// The exact key is excluded, so only true blends count. With tolerance 48, {230, 30, 220} is near
// the key. {200, 0, 255} is not, since |200 - 255| = 55.
bool nearKey(Rgb c, int tolerance) {
    if (c == kKey) return false;
    return std::abs(c.r - kKey.r) <= tolerance && std::abs(c.g - kKey.g) <= tolerance &&
           std::abs(c.b - kKey.b) <= tolerance;
}

}  // namespace data_test
