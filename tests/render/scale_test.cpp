// Tests of whole-number scaling: the scale chosen for a desktop or a window, and the k x k blocks
// with their surround.
#include "zanpo/scale/scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using zanpo::scale::ConstPixels;
using zanpo::scale::Pixels;
using zanpo::scale::Placement;
using zanpo::scale::Rect;
using zanpo::scale::Size;

constexpr Size picture{320, 240};

struct DesktopCase {
    std::optional<Size> desktop;
    int scale;
};

TEST(Scale, DefaultScaleFitsWithinHalfTheDesktop) {
    const DesktopCase cases[] =
        {
            {Size{1920, 1080}, 2}, {Size{2560, 1440}, 3}, {Size{3840, 2160}, 4},
            {Size{640, 480}, 1},   {std::nullopt, 1},     {Size{0, 0}, 1},
            {Size{1366, 768}, 1},   // 683 x 384: a 640 x 480 window would not fit in its height
            {Size{1280, 960}, 2},   // exactly half: 640 x 480 fits
            {Size{1279, 960}, 1},   // one pixel short in width
            {Size{7680, 4320}, 8},  // 12 would fit; 8 is the largest scale there is
        };
    for (const DesktopCase& c : cases) {
        const std::string name =
            c.desktop ? std::to_string(c.desktop->width) + "x" + std::to_string(c.desktop->height)
                      : "unknown";
        EXPECT_EQ(zanpo::scale::defaultScale(c.desktop, picture), c.scale) << name;
    }
}

struct WindowCase {
    Size window;
    Placement expected;
};

TEST(Scale, WindowShowsTheLargestScaleThatFitsCentred) {
    const WindowCase cases[] = {
        {{320, 240}, {0, 0, 1}},
        {{640, 480}, {0, 0, 2}},
        {{641, 481}, {0, 0, 2}},       // odd margins: the extra pixel is right and below
        {{1001, 723}, {20, 1, 3}},     // 960 x 720 in the middle
        {{1920, 1080}, {320, 60, 4}},  // a fullscreen desktop: 1280 x 960
        {{2000, 300}, {840, 30, 1}},   // the height decides
        {{300, 200}, {-10, -20, 1}},   // smaller than the picture: its middle shows
        {{9999, 9999}, {(9999 - 2560) / 2, (9999 - 1920) / 2, 8}},
    };
    for (const WindowCase& c : cases) {
        EXPECT_EQ(zanpo::scale::centre(c.window, picture), c.expected)
            << c.window.width << "x" << c.window.height;
    }
}

// A buffer of width x height pixels with a pitch wider than the row, and its views.
struct Buffer {
    Buffer(int w, int h, int bpp) : width(w), height(h), bytesPerPixel(bpp), pitch(w * bpp + 5) {
        bytes.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h) + 8);
    }
    Pixels view() { return {bytes.data(), width, height, pitch, bytesPerPixel}; }
    ConstPixels constView() const { return {bytes.data(), width, height, pitch, bytesPerPixel}; }
    std::uint32_t at(int x, int y) const {
        std::uint32_t value = 0;
        std::memcpy(&value, &bytes[static_cast<std::size_t>(y * pitch + x * bytesPerPixel)],
                    static_cast<std::size_t>(bytesPerPixel));
        return value;
    }
    void set(int x, int y, std::uint32_t value) {
        std::memcpy(&bytes[static_cast<std::size_t>(y * pitch + x * bytesPerPixel)], &value,
                    static_cast<std::size_t>(bytesPerPixel));
    }
    int width, height, bytesPerPixel, pitch;
    std::vector<std::uint8_t> bytes;
};

// A source whose neighbouring pixels all differ, in every byte of the pixel.
Buffer patterned(int w, int h, int bpp) {
    Buffer source(w, h, bpp);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto n = static_cast<std::uint32_t>(1 + x + y * w);
            source.set(x, y, (n * 0x01010101U) ^ (n << 7) ^ (n << 17));
        }
    }
    return source;
}

std::uint32_t fullValue(int bpp, std::uint32_t value) {
    return bpp == 4 ? value : value & ((1U << (8 * bpp)) - 1);
}

// Every target pixel: the source pixel whose block it lies in, or `outside` elsewhere.
void expectBlocks(const Buffer& source, const Buffer& target, Placement at, std::uint32_t outside,
                  const std::string& what) {
    int wrong = 0;
    for (int y = 0; y < target.height && wrong < 5; ++y) {
        for (int x = 0; x < target.width && wrong < 5; ++x) {
            const int dx = x - at.x;
            const int dy = y - at.y;
            const bool inside =
                dx >= 0 && dy >= 0 && dx < source.width * at.scale && dy < source.height * at.scale;
            const std::uint32_t expected = inside ? source.at(dx / at.scale, dy / at.scale)
                                                  : fullValue(target.bytesPerPixel, outside);
            if (target.at(x, y) != expected) {
                ADD_FAILURE() << what << ": pixel (" << x << ", " << y << ") is " << target.at(x, y)
                              << ", expected " << expected
                              << (inside ? "" : " (outside the picture)");
                ++wrong;
            }
        }
    }
}

TEST(Scale, EveryBlockHoldsItsSourcePixelAtEveryScaleAndDepth) {
    for (int bpp = 1; bpp <= 4; ++bpp) {
        const Buffer source = patterned(7, 5, bpp);
        for (int k = 1; k <= zanpo::scale::maxScale; ++k) {
            // Odd margins on every side, so the picture sits off any alignment.
            Buffer target(7 * k + 5, 5 * k + 3, bpp);
            std::memset(target.bytes.data(), 0xA5, target.bytes.size());
            const Placement at = zanpo::scale::centre({target.width, target.height}, {7, 5});
            ASSERT_EQ(at.scale, k);
            zanpo::scale::scalePicture(source.constView(), target.view(), at);
            expectBlocks(source, target, at, 0xA5A5A5A5,
                         "bpp " + std::to_string(bpp) + " k " + std::to_string(k));
            // Nothing written past the end of a row (the pitch's padding) or of the buffer.
            for (int y = 0; y < target.height; ++y) {
                for (int b = target.width * bpp; b < target.pitch; ++b) {
                    ASSERT_EQ(target.bytes[static_cast<std::size_t>(y * target.pitch + b)], 0xA5)
                        << "bpp " << bpp << " k " << k << " row " << y;
                }
            }
        }
    }
}

TEST(Scale, LetterboxIsBlackAroundTheCentredPicture) {
    for (int bpp = 1; bpp <= 4; ++bpp) {
        const Buffer source = patterned(8, 6, bpp);
        for (const Size window : {Size{33, 19}, Size{35, 26}, Size{17, 41}}) {
            Buffer target(window.width, window.height, bpp);
            std::memset(target.bytes.data(), 0x5A, target.bytes.size());
            const Placement at = zanpo::scale::centre(window, {8, 6});
            zanpo::scale::fillOutside(target.view(), zanpo::scale::coveredRect(window, {8, 6}, at),
                                      0);
            zanpo::scale::scalePicture(source.constView(), target.view(), at);
            expectBlocks(source, target, at, 0,
                         "bpp " + std::to_string(bpp) + " window " + std::to_string(window.width) +
                             "x" + std::to_string(window.height));
        }
    }
}

TEST(Scale, SurroundTakesAThreeBytePixelLeastSignificantByteFirst) {
    Buffer target(3, 1, 3);
    zanpo::scale::fillOutside(target.view(), Rect{1, 0, 1, 1}, 0x030201);
    EXPECT_EQ(target.bytes[0], 1);
    EXPECT_EQ(target.bytes[1], 2);
    EXPECT_EQ(target.bytes[2], 3);
    EXPECT_EQ(target.bytes[3], 0);  // the kept pixel
    EXPECT_EQ(target.bytes[6], 1);
}

TEST(Scale, PictureLargerThanTheTargetIsCutAtItsEdges) {
    struct Cut {
        Size target;
        Placement at;
    };
    // Blocks cut on the left, the right, the top and the bottom, whole or in part.
    const Cut cuts[] = {
        {{5, 4}, {-1, -2, 1}},   {{10, 7}, {-2, -1, 3}}, {{10, 7}, {4, 3, 2}},
        {{6, 6}, {-20, -14, 4}}, {{3, 3}, {-4, 0, 5}},
    };
    for (int bpp = 1; bpp <= 4; ++bpp) {
        const Buffer source = patterned(6, 5, bpp);
        for (const Cut& cut : cuts) {
            Buffer target(cut.target.width, cut.target.height, bpp);
            std::memset(target.bytes.data(), 0x77, target.bytes.size());
            zanpo::scale::scalePicture(source.constView(), target.view(), cut.at);
            expectBlocks(source, target, cut.at, 0x77777777,
                         "bpp " + std::to_string(bpp) + " at (" + std::to_string(cut.at.x) + ", " +
                             std::to_string(cut.at.y) + ") k " + std::to_string(cut.at.scale));
        }
    }
}

TEST(Scale, CoveredRectIsClippedToTheTarget) {
    EXPECT_EQ(zanpo::scale::coveredRect({1920, 1080}, picture, {320, 60, 4}),
              (Rect{320, 60, 1280, 960}));
    EXPECT_EQ(zanpo::scale::coveredRect({300, 200}, picture, {-10, -20, 1}),
              (Rect{0, 0, 300, 200}));
    EXPECT_EQ(zanpo::scale::coveredRect({100, 100}, picture, {200, 0, 1}), Rect{});
}

}  // namespace
