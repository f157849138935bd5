// Pixel reads and the shared channel masks.
#include "zanpo/image/image.h"

#include <cstring>

namespace zanpo::image {

const RGBAMask& getRGBAMask() {
    static const RGBAMask mask{0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u};
    return mask;
}

std::uint32_t getPixel(const SDL_Surface* surface, std::int32_t x, std::int32_t y) {
    const int bytes = surface->format->BytesPerPixel;
    const auto* p = static_cast<const std::uint8_t*>(surface->pixels) +
                    static_cast<std::ptrdiff_t>(y) * surface->pitch +
                    static_cast<std::ptrdiff_t>(x) * bytes;
    // Pixels of 2 and 4 bytes need not be aligned in memory: copy them out byte-wise.
    switch (bytes) {
        case 1:
            return *p;
        case 2: {
            std::uint16_t value;
            std::memcpy(&value, p, sizeof value);
            return value;
        }
        case 3:
            return p[0] | static_cast<std::uint32_t>(p[1]) << 8 |
                   static_cast<std::uint32_t>(p[2]) << 16;
        case 4: {
            std::uint32_t value;
            std::memcpy(&value, p, sizeof value);
            return value;
        }
        default:
            return 0;
    }
}

}  // namespace zanpo::image
