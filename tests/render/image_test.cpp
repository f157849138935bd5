// Pixel reads of every pixel size, and the one shared record of canvas channel masks.
#include "zanpo/image/image.h"

#include <SDL/SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using zanpo::image::getPixel;
using zanpo::image::UniqueSurface;

struct PixelCase {
    int bitsPerPixel;
    std::vector<Uint8> bytes;  // the pixel as it lies in memory
    std::uint32_t expected;
};

void PrintTo(const PixelCase& c, std::ostream* out) { *out << c.bitsPerPixel << " bits per pixel"; }

// The bytes of a 16- or 32-bit value as the host stores it.
template <typename T>
std::vector<Uint8> hostBytes(T value) {
    std::vector<Uint8> bytes(sizeof value);
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

class GetPixelSizes : public ::testing::TestWithParam<PixelCase> {};

TEST_P(GetPixelSizes, ReadsThePixelAtItsPlaceInTheRow) {
    const PixelCase& c = GetParam();
    // Width 5 leaves padding at the end of each row for 1, 2 and 3 bytes per pixel, so a read
    // that ignored the row length would land elsewhere.
    UniqueSurface surface{SDL_CreateRGBSurface(SDL_SWSURFACE, 5, 4, c.bitsPerPixel, 0, 0, 0, 0)};
    ASSERT_TRUE(surface);
    ASSERT_EQ(surface->format->BytesPerPixel, c.bytes.size());
    std::memset(surface->pixels, 0xEE, static_cast<std::size_t>(surface->pitch) * surface->h);
    auto* at = static_cast<Uint8*>(surface->pixels) + 2 * surface->pitch + 3 * c.bytes.size();
    std::memcpy(at, c.bytes.data(), c.bytes.size());

    EXPECT_EQ(getPixel(surface.get(), 3, 2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EachSize, GetPixelSizes,
    ::testing::Values(PixelCase{8, {0x81}, 0x81}, PixelCase{16, hostBytes<Uint16>(0x1234), 0x1234},
                      // Three bytes are assembled least significant first on any host.
                      PixelCase{24, {1, 2, 3}, 3 * 65536 + 2 * 256 + 1},
                      PixelCase{32, hostBytes<Uint32>(0x12345678), 0x12345678}));

TEST(GetPixel, AnyOtherPixelSizeReadsZero) {
    std::vector<Uint8> memory(64, 0xAB);
    for (Uint8 bytes : {0, 5, 8}) {
        SDL_PixelFormat format{};
        format.BytesPerPixel = bytes;
        format.BitsPerPixel = static_cast<Uint8>(bytes * 8);
        SDL_Surface surface{};
        surface.format = &format;
        surface.w = 2;
        surface.h = 2;
        surface.pitch = 16;
        surface.pixels = memory.data();
        EXPECT_EQ(getPixel(&surface, 1, 1), 0u) << "bytes per pixel " << int{bytes};
    }
}

TEST(GetRGBAMask, EveryCallGivesTheSameRecordWithTheCanvasMasks) {
    const zanpo::image::RGBAMask& first = zanpo::image::getRGBAMask();
    const zanpo::image::RGBAMask& second = zanpo::image::getRGBAMask();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.Rmask, 0x000000FFu);
    EXPECT_EQ(first.Gmask, 0x0000FF00u);
    EXPECT_EQ(first.Bmask, 0x00FF0000u);
    EXPECT_EQ(first.Amask, 0xFF000000u);
}

}  // namespace
