// Checks the committed window icon: a 32 x 32 picture of the pillar over the key colour.
#include <gtest/gtest.h>

#include <algorithm>

#include "picture.h"

namespace data_test {
namespace {

// The icon follows the same rules as the sheets: the key colour sits at (0, 0) and no alpha
// channel or surface alpha is present, so only the key decides what is see-through.
TEST(Icon, LoadsAt32By32WithTheKeyAtTheOriginAndNoAlpha) {
    const Picture icon = loadPicture(dataPath("images/icon.bmp"));
    EXPECT_EQ(icon.width, 32);
    EXPECT_EQ(icon.height, 32);
    EXPECT_EQ(icon.at(0, 0), kKey);
    EXPECT_FALSE(icon.hasAlpha);
}

// A single pass over every pixel counts the visible (non-key) pixels and their bounding box, and
// separately counts near-key colours, which are themselves visible pixels.
TEST(Icon, ShowsATallUprightFigureWithCleanEdges) {
    const Picture icon = loadPicture(dataPath("images/icon.bmp"));
    int shown = 0, top = icon.height, bottom = -1, left = icon.width, right = -1, fringe = 0;
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            if (nearKey(icon.at(x, y))) ++fringe;
            if (!icon.visible(x, y)) continue;
            ++shown;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
    // 32 * 32 / 4 is 256, a quarter of the icon's 1024 pixels.
    EXPECT_GE(shown, 32 * 32 / 4) << "the pillar fills a good part of the icon";
    // 28 of the 32 rows leaves at most 4 rows of margin above and below together.
    EXPECT_GE(bottom - top + 1, 28) << "it stands the icon's full height";
    EXPECT_LT(right - left + 1, bottom - top + 1) << "a column: taller than wide";
    EXPECT_EQ(fringe, 0) << "colours blended toward the key would show as a pink halo";
}

}  // namespace
}  // namespace data_test
