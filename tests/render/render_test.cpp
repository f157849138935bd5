// What one frame of the scene renderer shows: camera, scrolling, crossed, depth order, sinking,
// the "assert" error and skipped sprites, on solid made-up sheets that make every sprite and row
// recognisable by its colour.
#include "game/render.h"
#include "game/render_tools.h"
#include "game/world.h"
#include "test_scene.h"
#include "zanpo/error/error.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

namespace {

using namespace render_test;
using zanpo::qv::MapCell;
using zanpo::qv::Piece;

// A pixel area found on the screen: left, top, width, height.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Box& b) {
        return out << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
    }
};

// Whether a colour belongs to a sprite of the solid sheets (any of its rows).
bool isSprite(std::uint32_t colour, int sheet, int sprite) {
    return (colour & 0xFFFF) == (solidColour(sheet, sprite, 0) & 0xFFFF);
}

MapCell cell(int sheet, int sprite) {
    return Piece{static_cast<std::int8_t>(sheet), static_cast<std::int8_t>(sprite)};
}

class RenderFrame : public ::testing::Test {
protected:
    void draw(std::int32_t offsetX = 0, std::int32_t offsetY = 0, bool crossed = false) {
        game::drawScene(screen.get(), state, walls, floor, sheets, canvas.get(), offsetX, offsetY,
                        crossed);
    }

    // The smallest area holding every screen pixel of the sprite; empty when none shows.
    Box boxOf(int sheet, int sprite) const {
        int left = screen->w, top = screen->h, right = -1, bottom = -1;
        for (int y = 0; y < screen->h; ++y) {
            for (int x = 0; x < screen->w; ++x) {
                if (!isSprite(colourAt(screen.get(), x, y), sheet, sprite)) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (right < 0) return {};
        return {left, top, right - left + 1, bottom - top + 1};
    }

    std::uint32_t at(int x, int y) const { return colourAt(screen.get(), x, y); }

    game::GameState state;  // the pillar at (6, 6), nothing sinking
    merva_image2::TileSheets sheets = makeSheets(SheetFormat::xrgb32, SheetLook::solid);
    MapGrid walls = emptyGrid(game::wallMapSize, game::wallMapSize);
    MapGrid floor = emptyGrid(game::floorMapSize, game::floorMapSize);
    UniqueSurface screen = makeScreen32();
    UniqueSurface canvas = makeCanvas(screen.get(), floor);
};

// The pillar's rectangle is 96 wide and 75 high: it ends at the pillar's standing line.
constexpr Box pillarAtRest{112, 96, 96, 75};

TEST_F(RenderFrame, TheCanvasPassPutsThePillarOfViewCell38And35AtCanvas528And328) {
    game::composeView(state, floor, walls, sheets, canvas.get(), 0, 0, {38, 35}, false);
    EXPECT_EQ(colourAt(canvas.get(), 528, 328), solidColour(0, 16, 0));
    EXPECT_EQ(colourAt(canvas.get(), 623, 402), solidColour(0, 16, 74));
    EXPECT_EQ(colourAt(canvas.get(), 623, 403), 0u) << "nothing below its standing line";
    EXPECT_EQ(colourAt(canvas.get(), 527, 328), 0u);
    EXPECT_EQ(colourAt(canvas.get(), 528, 327), 0u);
}

TEST_F(RenderFrame, AtTheStartThePillarStandsInTheMiddleAndTheCanvasAtMinus416Minus232) {
    // Floor cell (column 24, row 19) is view cell (43, 40): canvas anchor (640, 424).
    floor[19][24] = cell(3, 2);
    draw();

    EXPECT_EQ(boxOf(0, 16), pillarAtRest);
    EXPECT_EQ(at(112, 96), solidColour(0, 16, 0));
    EXPECT_EQ(at(207, 170), solidColour(0, 16, 74));
    EXPECT_EQ(boxOf(3, 2), (Box{640 - 416, 424 - 232, 32, 16}));
    // Around the pictures the screen is black.
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_EQ(at(319, 239), 0u);
}

TEST_F(RenderFrame, AFloorCellTakesItsRectangleFromTableCAndItsPixelsFromItsOwnSheet) {
    // Floor cell (column 24, row 19), on screen at (224, 192), names sheet 0: table C's sprite 5
    // is the rectangle (160, 0, 32 x 16), which on sheet 0 lies inside sprite 2 of table A.
    floor[19][24] = cell(0, 5);
    draw();
    EXPECT_EQ(boxOf(0, 2), (Box{224, 192, 32, 16}));
    EXPECT_EQ(at(224, 192), solidColour(0, 2, 0));
    EXPECT_EQ(at(255, 207), solidColour(0, 2, 15));
}

struct Scroll {
    std::int32_t offsetX, offsetY;
    int tileShiftX, tileShiftY;  // screen pixels
};

void PrintTo(const Scroll& s, std::ostream* out) {
    *out << "offsets (" << s.offsetX << ", " << s.offsetY << ")";
}

class RenderScroll : public RenderFrame, public ::testing::WithParamInterface<Scroll> {};

TEST_P(RenderScroll, ThePillarStaysWhileTheMapMovesTwoPixelsPerUnitAcrossAndOneDown) {
    const Scroll& s = GetParam();
    floor[19][24] = cell(3, 2);
    draw(s.offsetX, s.offsetY);
    EXPECT_EQ(boxOf(0, 16), pillarAtRest);
    EXPECT_EQ(boxOf(3, 2), (Box{224 + s.tileShiftX, 192 + s.tileShiftY, 32, 16}));
}

INSTANTIATE_TEST_SUITE_P(Offsets, RenderScroll,
                         ::testing::Values(Scroll{10, 0, -20, 0}, Scroll{0, 12, 0, -12},
                                           Scroll{-6, 5, 12, -5}, Scroll{-24, -24, 48, 24}));

struct Crossing {
    std::int32_t offsetX, offsetY;
    Box pillar;
};

void PrintTo(const Crossing& c, std::ostream* out) {
    *out << "offsets (" << c.offsetX << ", " << c.offsetY << ")";
}

class RenderCrossed : public RenderFrame, public ::testing::WithParamInterface<Crossing> {};

TEST_P(RenderCrossed, ThePillarIsDrawnOneFineCellFurtherAlongItsOffset) {
    const Crossing& c = GetParam();
    draw(c.offsetX, c.offsetY, true);
    EXPECT_EQ(boxOf(0, 16), c.pillar);
    draw(c.offsetX, c.offsetY, false);
    EXPECT_EQ(boxOf(0, 16), pillarAtRest);
}

INSTANTIATE_TEST_SUITE_P(Directions, RenderCrossed,
                         ::testing::Values(Crossing{24, 0, {144, 96, 96, 75}},  // view step (0, +2)
                                           Crossing{0, -24, {112, 80, 96, 75}},   // (-2, 0)
                                           Crossing{-12, 12, {96, 104, 96, 75}},  // (+1, -1)
                                           Crossing{0, 0, pillarAtRest}));

TEST_F(RenderFrame, PiecesInFrontCoverThePillarAndThePillarCoversPiecesBehind) {
    walls[6][7] = cell(1, 3);  // one map cell down-right: view row +3, drawn after the pillar
    walls[6][5] = cell(1, 4);  // one map cell up-left: view row -3, drawn before the pillar
    draw();
    EXPECT_TRUE(isSprite(at(170, 150), 1, 3));   // where the front piece and the pillar overlap
    EXPECT_TRUE(isSprite(at(130, 110), 0, 16));  // where the pillar and the back piece overlap
    EXPECT_TRUE(isSprite(at(70, 80), 1, 4));
}

TEST_F(RenderFrame, APieceOnThePillarsOwnCellIsDrawnAfterIt) {
    walls[6][6] = cell(2, 1);  // 64 wide, standing 16 pixels right of its left edge
    draw();
    EXPECT_TRUE(isSprite(at(120, 150), 0, 16));  // the pillar's left 16 columns stay visible
    EXPECT_TRUE(isSprite(at(140, 150), 2, 1));
    EXPECT_TRUE(isSprite(at(200, 150), 0, 16));

    walls[6][6] = cell(1, 9);  // exactly as large as the pillar: nothing of it is left
    draw();
    EXPECT_EQ(boxOf(0, 16), Box{});
    EXPECT_EQ(boxOf(1, 9), (Box{112, 96, 96, 96}));
}

TEST_F(RenderFrame, CrossedThePillarTakesTheDepthOfTheCellItEnters) {
    walls[5][7] = cell(1, 3);  // one map cell right: the same view row, 96 pixels right
    draw(12, 12, false);       // on its own row, before the piece: the piece covers the overlap
    EXPECT_TRUE(isSprite(at(195, 150), 1, 3));
    draw(12, 12, true);  // one view row lower, after the piece: the pillar covers it
    EXPECT_TRUE(isSprite(at(195, 150), 0, 16));
}

struct Sinking {
    std::int32_t mode;
    std::int32_t framesBefore;
    int visibleRows;  // of the pillar
};

void PrintTo(const Sinking& s, std::ostream* out) {
    *out << "sinkMode " << s.mode << ", sinkFrames " << s.framesBefore << " before";
}

class RenderSinkingPillar : public RenderFrame, public ::testing::WithParamInterface<Sinking> {};

TEST_P(RenderSinkingPillar, ThePillarLosesFourRowsAFrameFromTheBottomAndStaysOnItsLine) {
    const Sinking& s = GetParam();
    state.sinkMode = s.mode;
    state.sinkFrames = s.framesBefore;
    game::countSinkingFrame(state);  // the frame step before drawing, as the game takes it
    draw();
    EXPECT_EQ(state.sinkFrames, s.mode == 0 ? s.framesBefore : s.framesBefore + 1);
    if (s.visibleRows == 0) {
        EXPECT_EQ(boxOf(0, 16), Box{});
        return;
    }
    const int top = 96 + 75 - s.visibleRows;  // the bottom stays on row 170, the standing line
    EXPECT_EQ(boxOf(0, 16), (Box{112, top, 96, s.visibleRows}));
    EXPECT_EQ(at(112, top), solidColour(0, 16, 0)) << "the top row shows";
    EXPECT_EQ(at(112, 170), solidColour(0, 16, s.visibleRows - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Frames, RenderSinkingPillar,
    ::testing::Values(Sinking{0, 5, 75},  // not sinking: nothing counted
                      Sinking{1, 0, 71},  // the first frame counts 1
                      Sinking{1, 11, 27}, Sinking{1, 17, 3},
                      Sinking{1, 18, 0},  // gone from the 19th frame
                      Sinking{1, 40, 0},
                      Sinking{2, 30, 75}));  // the arch sinking leaves the pillar alone

struct ArchSinking {
    int sprite;  // 7 or 8
    std::int32_t framesBefore;
    int visibleRows;  // of the 104 rows
};

void PrintTo(const ArchSinking& s, std::ostream* out) {
    *out << "sprite " << s.sprite << ", sinkFrames " << s.framesBefore << " before";
}

class RenderSinkingArch : public RenderFrame, public ::testing::WithParamInterface<ArchSinking> {};

TEST_P(RenderSinkingArch, OnlyTheArchSinks) {
    const ArchSinking& s = GetParam();
    walls[5][7] = cell(2, s.sprite);  // 96 pixels right of the pillar
    walls[7][5] = cell(2, 1);         // a passage, 96 pixels left
    state.sinkMode = 2;
    state.sinkFrames = s.framesBefore;
    game::countSinkingFrame(state);
    draw();
    EXPECT_EQ(state.sinkFrames, s.framesBefore + 1);
    EXPECT_EQ(boxOf(0, 16), pillarAtRest);
    EXPECT_EQ(boxOf(2, 1), (Box{32, 96, 64, 80}));
    if (s.visibleRows == 0) {
        EXPECT_EQ(boxOf(2, s.sprite), Box{});
        return;
    }
    EXPECT_EQ(boxOf(2, s.sprite), (Box{224, 176 - s.visibleRows, 64, s.visibleRows}));
    EXPECT_EQ(at(224, 176 - s.visibleRows), solidColour(2, s.sprite, 0));
}

INSTANTIATE_TEST_SUITE_P(Frames, RenderSinkingArch,
                         ::testing::Values(ArchSinking{8, 0, 100}, ArchSinking{7, 0, 100},
                                           ArchSinking{8, 24, 4},
                                           ArchSinking{8, 25, 0},  // gone from the 26th frame
                                           ArchSinking{7, 25, 0}, ArchSinking{8, 39, 0}));

class RenderBadSheet : public RenderFrame,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(RenderBadSheet, AWallCellOfAnotherSheetStopsTheFrameWithAssertWhereverItIs) {
    const auto [sheet, column] = GetParam();
    walls[0][column] = cell(sheet, 1);  // on the far edge of the map, off the screen
    state.sinkMode = 1;
    try {
        draw();
        ADD_FAILURE() << "no error";
    } catch (const zanpo::Error& error) {
        EXPECT_STREQ(error.what(), "assert");
    }
    EXPECT_EQ(state.sinkFrames, 0) << "drawing counts no frame";
}

INSTANTIATE_TEST_SUITE_P(Sheets, RenderBadSheet,
                         ::testing::Values(std::pair{3, 0}, std::pair{4, 11}, std::pair{-1, 5},
                                           std::pair{127, 0}));

TEST_F(RenderFrame, SpritesTheCatalogueDoesNotKnowAreSkipped) {
    for (int c = 14; c <= 22; ++c) floor[19][c] = cell(3, 1 + c % 3);
    walls[6][7] = cell(1, 3);
    draw();
    const UniqueSurface known = makeSurfaceLike(screen.get(), 0);
    SDL_BlitSurface(screen.get(), nullptr, known.get(), nullptr);

    floor[18][18] = cell(3, 14);
    floor[18][19] = cell(3, 0);
    floor[18][20] = cell(3, -1);
    floor[17][19] = cell(7, 1);  // a sheet the game has not
    walls[6][5] = cell(0, 17);
    walls[7][6] = cell(2, 11);
    walls[5][6] = cell(1, 0);
    walls[7][7] = cell(2, -3);
    draw();
    EXPECT_EQ(pixelDifference(known.get(), screen.get()), "");
}

// The area boxes keep in view is where the pillar's pixels land: drawn alone on black, its
// non-black pixels fill exactly that rectangle, whatever holes and transparency its sprite has.
TEST_F(RenderFrame, PillarAreaIsWhereThePillarsVisiblePixelsLand) {
    struct Case {
        const char* name;
        std::function<std::optional<merva_image2::TileSheets>()> sheets;
        std::optional<Box> expected;  // when known without drawing
    };
    const Case cases[] = {
        {"solid", [] { return makeSheets(SheetFormat::xrgb32, SheetLook::solid); }, pillarAtRest},
        {"patterned, no alpha", [] { return makeSheets(SheetFormat::rgb24, SheetLook::patterned); },
         Box{115, 96, 90, pillarAtRest.h}},
        // Blended by alpha, the sheet's colour key is not transparent.
        {"patterned with alpha",
         [] { return makeSheets(SheetFormat::rgba32, SheetLook::patterned); }, pillarAtRest},
        {"the game's own", [] { return loadRealSheets(nullptr); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<merva_image2::TileSheets> made = c.sheets();
        ASSERT_TRUE(made);
        sheets = std::move(*made);
        draw();
        int left = screen->w, top = screen->h, right = -1, bottom = -1;
        for (int y = 0; y < screen->h; ++y) {
            for (int x = 0; x < screen->w; ++x) {
                if (at(x, y) == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "the pillar shows";
        const Box drawn{left, top, right - left + 1, bottom - top + 1};
        if (c.expected) {
            EXPECT_EQ(drawn, *c.expected);
        }
        const SDL_Rect area = game::pillarArea(sheets, screen->w, screen->h);
        EXPECT_EQ((Box{area.x, area.y, area.w, area.h}), drawn);
    }
}

TEST_F(RenderFrame, PillarAreaIsEmptyWithoutThePillarsSheet) {
    sheets = merva_image2::TileSheets();
    const SDL_Rect area = game::pillarArea(sheets, screen->w, screen->h);
    EXPECT_EQ(area.w, 0);
    EXPECT_EQ(area.h, 0);
}

}  // namespace
