// Checks the four committed tile sheets against the sprite catalogue and the renderer's rules:
// sizes, the colour key, the sprite rectangles, standing sprites on their cell, and floor
// tiles that join without seams.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include "merva_image2/catalogue_tools.h"
#include "merva_image2/merva_image2.h"
#include "picture.h"

namespace data_test {
namespace {

// One entry of the game's catalogue (merva_image2::lookupSprite): sprite number, rectangle on the
// sheet, drawing offsets. A sprite's cell has its ground centre at (offsetX + 16, offsetY + 8)
// inside the sprite.
struct Sprite {
    int number, x, y, w, h, offsetX, offsetY;
};

// A sheet as the game's catalogue lays it out: its file, the size its picture must have (just
// large enough for every sprite rectangle), its sprites.
struct Sheet {
    int number;
    std::string file;
    int width, height;
    std::vector<Sprite> sprites;
};

Sheet catalogueSheet(int number) {
    const merva_image2::SheetExtent extent = merva_image2::sheetExtent(number);
    Sheet sheet{number,
                std::string(merva_image2::sheetFileNames[static_cast<std::size_t>(number)]),
                extent.width,
                extent.height,
                {}};
    for (int n = 1; n <= merva_image2::spriteCount(number); ++n) {
        const merva_image2::SpriteInfo info = *merva_image2::lookupSprite(number, n);
        sheet.sprites.push_back(
            {n, info.rect.x, info.rect.y, info.rect.w, info.rect.h, info.offsetX, info.offsetY});
    }
    return sheet;
}

const std::array<Sheet, 4> kSheets = {catalogueSheet(0), catalogueSheet(1), catalogueSheet(2),
                                      catalogueSheet(3)};
const std::vector<Sprite>& kFloorTiles = kSheets[3].sprites;

Picture loadSheet(int number) { return loadPicture(dataPath("images/" + kSheets[number].file)); }

const Sprite& spriteOf(int sheet, int number) { return kSheets[sheet].sprites[number - 1]; }

// ---------------------------------------------------------------- every sheet

class SheetTest : public ::testing::TestWithParam<int> {
protected:
    const Sheet& sheet() const { return kSheets[GetParam()]; }
};

TEST_P(SheetTest, LoadsAtItsSizeWithTheKeyAtTheOriginAndNoAlpha) {
    const Picture p = loadSheet(GetParam());
    EXPECT_EQ(p.width, sheet().width);
    EXPECT_EQ(p.height, sheet().height);
    EXPECT_EQ(p.at(0, 0), kKey);
    EXPECT_FALSE(p.hasAlpha) << "only the colour key may decide what is see-through";
    EXPECT_FALSE(p.hasColorKey) << "the game takes the key from pixel (0, 0), not from the file";
}

TEST_P(SheetTest, EverySpriteLiesInsideTheSheetAndShowsSomething) {
    const Picture p = loadSheet(GetParam());
    for (const Sprite& s : sheet().sprites) {
        SCOPED_TRACE("sprite " + std::to_string(s.number));
        ASSERT_GE(s.x, 0);
        ASSERT_GE(s.y, 0);
        ASSERT_LE(s.x + s.w, p.width);
        ASSERT_LE(s.y + s.h, p.height);
        int shown = 0;
        for (int y = s.y; y < s.y + s.h; ++y)
            for (int x = s.x; x < s.x + s.w; ++x) shown += p.visible(x, y);
        // At least a tenth of the rectangle: a piece one can see at 1:1, not a stray pixel.
        EXPECT_GE(shown, s.w * s.h / 10);
    }
}

TEST_P(SheetTest, NothingIsDrawnOutsideTheSpriteRectangles) {
    const Picture p = loadSheet(GetParam());
    std::vector<bool> covered(p.pixels.size(), false);
    for (const Sprite& s : sheet().sprites)
        for (int y = s.y; y < s.y + s.h; ++y)
            for (int x = s.x; x < s.x + s.w; ++x)
                covered[static_cast<std::size_t>(y) * p.width + x] = true;
    int stray = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            stray += !covered[static_cast<std::size_t>(y) * p.width + x] && p.visible(x, y);
    EXPECT_EQ(stray, 0) << "pixels no sprite rectangle covers: art the game never shows";
}

TEST_P(SheetTest, NoKeyPixelTouchesANearKeyColour) {
    const Picture p = loadSheet(GetParam());
    int fringe = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (p.visible(x, y)) continue;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < p.width && ny < p.height &&
                        nearKey(p.at(nx, ny)))
                        ++fringe;
                }
        }
    EXPECT_EQ(fringe, 0) << "a blended edge toward the key colour shows as a pink fringe";
}

INSTANTIATE_TEST_SUITE_P(AllSheets, SheetTest, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return "Sheet" + std::to_string(info.param); });

// ---------------------------------------------------------------- standing sprites

// Visible pixels of a sprite, in the sprite's own coordinates.
struct Silhouette {
    int w = 0, h = 0;
    std::vector<bool> on;
    bool at(int x, int y) const { return on[static_cast<std::size_t>(y) * w + x]; }
};

Silhouette silhouette(const Picture& p, const Sprite& s) {
    Silhouette out{s.w, s.h, {}};
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) out.on.push_back(p.visible(s.x + x, s.y + y));
    return out;
}

TEST(StandingSprites, NothingHangsBelowTheirCellsDiamond) {
    // The cell's ground diamond is 96 x 48 around the ground centre (cx, cy); whatever stands on
    // the cell is seen above its two lower edges, y = cy + 24 - |x - cx| / 2.
    for (int sheet = 0; sheet < 3; ++sheet) {
        const Picture p = loadSheet(sheet);
        for (const Sprite& s : kSheets[sheet].sprites) {
            SCOPED_TRACE("sheet " + std::to_string(sheet) + " sprite " + std::to_string(s.number));
            const double cx = s.offsetX + 16, cy = s.offsetY + 8;
            const Silhouette sil = silhouette(p, s);
            int below = 0;
            for (int y = 0; y < s.h; ++y)
                for (int x = 0; x < s.w; ++x)
                    below += sil.at(x, y) && y + 0.5 > cy + 24 - std::abs(x + 0.5 - cx) / 2;
            EXPECT_EQ(below, 0);
        }
    }
}

// Tallest vertical run of a silhouette's column, top pixel to bottom pixel: the height a piece
// shows on screen.
int tallestColumn(const Silhouette& sil) {
    int tallest = 0;
    for (int x = 0; x < sil.w; ++x) {
        int top = -1, bottom = -1;
        for (int y = 0; y < sil.h; ++y)
            if (sil.at(x, y)) {
                if (top < 0) top = y;
                bottom = y;
            }
        if (top >= 0) tallest = std::max(tallest, bottom - top + 1);
    }
    return tallest;
}

struct HeightCase {
    int sheet, sprite, atLeast, atMost;
    const char* why;
};

TEST(StandingSprites, HeightsSuitWhatThePiecesAre) {
    const HeightCase cases[] = {
        {0, 16, 64, 96, "the pillar stands tall, over every wall"},
        {0, 13, 40, 60, "a stone wall"},
        {1, 14, 40, 60, "a brick wall"},
        {2, 7, 80, 104, "the arch rises high above the walls"},
        {2, 8, 80, 104, "the arch rises high above the walls"},
        {2, 9, 6, 24, "the far-edge fence is low and hides nothing behind it"},
        {2, 10, 6, 24, "the far-edge fence is low and hides nothing behind it"},
    };
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(std::string(c.why) + " (sheet " + std::to_string(c.sheet) + " sprite " +
                     std::to_string(c.sprite) + ")");
        const int tallest =
            tallestColumn(silhouette(loadSheet(c.sheet), spriteOf(c.sheet, c.sprite)));
        EXPECT_GE(tallest, c.atLeast);
        EXPECT_LE(tallest, c.atMost);
    }
}

TEST(StandingSprites, ThePillarStandsCentredAThirdOfItsCellWide) {
    const Sprite& s = spriteOf(0, 16);
    const Silhouette sil = silhouette(loadSheet(0), s);
    int top = sil.h, left = sil.w, right = -1;
    for (int y = 0; y < sil.h; ++y)
        for (int x = 0; x < sil.w; ++x)
            if (sil.at(x, y)) {
                top = std::min(top, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_LE(top, 6) << "its top reaches near the sprite's top";
    EXPECT_NEAR((left + right + 1) / 2.0, 48.0, 1.5) << "centred on the cell's ground centre";
    // The shaft, halfway up: about a third of the 96-pixel cell.
    const int shaftRow = 40;
    int shaft = 0;
    for (int x = 0; x < sil.w; ++x) shaft += sil.at(x, shaftRow);
    EXPECT_GE(shaft, 22);
    EXPECT_LE(shaft, 40);
}

// ---------------------------------------------------------------- floor tiles

// The diamond a floor tile must fill: the staggered layout (tiles 16 pixels apart across and
// 8 down, every second cell) gives each tile exactly these pixels of its 32 x 16 rectangle.
bool inDiamond(int x, int y) { return std::abs(x + 0.5 - 16) / 16 + std::abs(y + 0.5 - 8) / 8 < 1; }

TEST(FloorTiles, EachFillsExactlyItsDiamond) {
    const Picture p = loadSheet(3);
    for (const Sprite& s : kFloorTiles) {
        SCOPED_TRACE("tile " + std::to_string(s.number));
        int wrong = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) wrong += p.visible(s.x + x, s.y + y) != inDiamond(x, y);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(FloorTiles, AStaggeredLayoutCoversEveryPixelOnce) {
    // Tiles of the sheet laid as the game lays them, each cell taking the next tile in turn.
    const Picture p = loadSheet(3);
    constexpr int kW = 160, kH = 96;
    std::vector<int> cover(kW * kH, 0);
    std::size_t next = 0;
    for (int row = -2; row <= kH / 8 + 1; ++row)
        for (int col = -2; col <= kW / 16 + 1; ++col) {
            if ((row + col) % 2 != 0) continue;
            const Sprite& s = kFloorTiles[next++ % kFloorTiles.size()];
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 32; ++x) {
                    const int X = 16 * col + x, Y = 8 * row + y;
                    if (X >= 0 && Y >= 0 && X < kW && Y < kH && p.visible(s.x + x, s.y + y))
                        ++cover[static_cast<std::size_t>(Y) * kW + X];
                }
        }
    EXPECT_EQ(std::count(cover.begin(), cover.end(), 0), 0) << "gaps between tiles";
    EXPECT_EQ(std::count_if(cover.begin(), cover.end(), [](int c) { return c > 1; }), 0)
        << "tiles overlapping";
}

TEST(FloorTiles, AllShareTheirRimSoAnyMixJoinsWithoutSeams) {
    // The rim: diamond pixels touching, even at a corner, a pixel outside the diamond. Every
    // tile's rim must match the common ground's (tile 1), so neighbours continue each other
    // whatever tiles they are, and no detail is cut off at a tile's edge.
    const Picture p = loadSheet(3);
    const Sprite& ground = kFloorTiles[0];
    for (const Sprite& s : kFloorTiles) {
        SCOPED_TRACE("tile " + std::to_string(s.number));
        int differing = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 32; ++x) {
                if (!inDiamond(x, y)) continue;
                bool rim = false;
                for (int dy = -1; dy <= 1 && !rim; ++dy)
                    for (int dx = -1; dx <= 1 && !rim; ++dx) rim = !inDiamond(x + dx, y + dy);
                if (rim) differing += !(p.at(s.x + x, s.y + y) == p.at(ground.x + x, ground.y + y));
            }
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace data_test
