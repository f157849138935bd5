// Checks a window dump against the game's 320 x 240 frame shown at a whole-number scale (not a test
// by itself).
//
// usage: window_picture DUMP.xwd FRAME.bmp SCALE X Y
// DUMP is `xwd -silent -id WINDOW` of the game window (ZPixmap, 24 or 32 bits per pixel); FRAME a
// frame as frame_preview writes it. Every window pixel must be the colour of the frame pixel
// whose SCALE x SCALE block it lies in, the block of frame pixel (0, 0) at window pixel (X, Y),
// and black outside the frame. Prints "same" and exits 0, or prints the number of wrong pixels
// and the first few and exits 1; 2 for unreadable input.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zanpo/image/image.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// An X window dump: its header's fields are 32-bit big-endian numbers.
class Dump {
public:
    explicit Dump(const char* path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes_.size() < 100) return;
        const std::uint32_t headerSize = field(0);
        const std::uint32_t colours = field(19);
        width_ = static_cast<int>(field(4));
        height_ = static_cast<int>(field(5));
        littleEndian_ = field(7) == 0;
        bitsPerPixel_ = static_cast<int>(field(11));
        bytesPerLine_ = field(12);
        masks_[0] = field(14);
        masks_[1] = field(15);
        masks_[2] = field(16);
        offset_ = headerSize + 12 * colours;
        ok_ = field(1) == 7 && field(2) == 2 && (bitsPerPixel_ == 24 || bitsPerPixel_ == 32) &&
              bytes_.size() >= offset_ + bytesPerLine_ * static_cast<std::size_t>(height_);
    }
    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }

    Rgb at(int x, int y) const {
        const std::size_t start = offset_ + static_cast<std::size_t>(y) * bytesPerLine_ +
                                  static_cast<std::size_t>(x) * (bitsPerPixel_ / 8);
        std::uint32_t value = 0;
        for (int i = 0; i < bitsPerPixel_ / 8; ++i) {
            const std::uint32_t byte = bytes_[start + static_cast<std::size_t>(i)];
            value |= littleEndian_ ? byte << (8 * i) : byte << (8 * (bitsPerPixel_ / 8 - 1 - i));
        }
        return {channel(value, masks_[0]), channel(value, masks_[1]), channel(value, masks_[2])};
    }

private:
    std::uint32_t field(int i) const {
        const auto* p = &bytes_[static_cast<std::size_t>(4 * i)];
        return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 |
               p[3];
    }
    static int channel(std::uint32_t value, std::uint32_t mask) {
        if (mask == 0) return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0) ++shift;
        return static_cast<int>((value & mask) >> shift);
    }

    std::vector<unsigned char> bytes_;
    int width_ = 0, height_ = 0, bitsPerPixel_ = 0;
    bool littleEndian_ = true, ok_ = false;
    std::size_t bytesPerLine_ = 0, offset_ = 0;
    std::uint32_t masks_[3] = {};
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: window_picture DUMP.xwd FRAME.bmp SCALE X Y\n");
        return 2;
    }
    const Dump dump(argv[1]);
    SDL_Surface* frame = SDL_LoadBMP(argv[2]);
    const int scale = std::atoi(argv[3]);
    const int left = std::atoi(argv[4]);
    const int top = std::atoi(argv[5]);
    if (!dump.ok() || frame == nullptr || scale < 1) {
        std::fprintf(stderr, "window_picture: cannot read %s or %s\n", argv[1], argv[2]);
        return 2;
    }
    SDL_LockSurface(frame);
    int wrong = 0;
    for (int y = 0; y < dump.height(); ++y) {
        for (int x = 0; x < dump.width(); ++x) {
            const int fx = x - left;
            const int fy = y - top;
            Rgb expected;
            if (fx >= 0 && fy >= 0 && fx < frame->w * scale && fy < frame->h * scale) {
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(zanpo::image::getPixel(frame, fx / scale, fy / scale), frame->format, &r,
                           &g, &b);
                expected = {r, g, b};
            }
            const Rgb seen = dump.at(x, y);
            if (seen == expected) continue;
            if (++wrong <= 5) {
                std::printf("pixel (%d, %d): rgb(%d, %d, %d), expected rgb(%d, %d, %d)\n", x, y,
                            seen.r, seen.g, seen.b, expected.r, expected.g, expected.b);
            }
        }
    }
    SDL_UnlockSurface(frame);
    SDL_FreeSurface(frame);
    if (wrong != 0) {
        std::printf("%d of %d x %d pixels differ\n", wrong, dump.width(), dump.height());
        return 1;
    }
    std::printf("same\n");
    return 0;
}
