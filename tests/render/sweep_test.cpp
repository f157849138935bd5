// The game's renderer against the full-canvas reference renderer, pixel for pixel on the screen:
// pillar positions all over the map, the offsets of every kind of move and lunge, crossed, both
// sinking endings, the game's own sheets and made-up sheets of every storage kind, and scenes
// that change under the renderer's caches.
#include "game/movement.h"
#include "game/random_tools.h"
#include "game/render.h"
#include "game/world.h"
#include "oracle.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace render_test;
using game::Direction;

// The game's own sheets, or made-up ones: patterned in each storage kind, or solid to the edges.
enum class Sheets { game, rgb24, xrgb32, rgba32, solid };

std::string nameOf(Sheets sheets) {
    switch (sheets) {
        case Sheets::game:
            return "GameSheets";
        case Sheets::rgb24:
            return "Rgb24";
        case Sheets::xrgb32:
            return "Xrgb32";
        case Sheets::rgba32:
            return "Rgba32";
        case Sheets::solid:
            break;
    }
    return "Solid";
}

void PrintTo(Sheets sheets, std::ostream* out) { *out << nameOf(sheets); }

// The sheets to draw with, or nothing (and the reason) when the game's own are not there.
std::optional<merva_image2::TileSheets> sheetsFor(Sheets kind, std::string* missing) {
    switch (kind) {
        case Sheets::game:
            return loadRealSheets(missing);
        case Sheets::rgb24:
            return makeSheets(SheetFormat::rgb24, SheetLook::patterned);
        case Sheets::xrgb32:
            return makeSheets(SheetFormat::xrgb32, SheetLook::patterned);
        case Sheets::rgba32:
            return makeSheets(SheetFormat::rgba32, SheetLook::patterned);
        case Sheets::solid:
            break;
    }
    return makeSheets(SheetFormat::xrgb32, SheetLook::solid);
}

#define SKIP_WITHOUT_SHEETS(scene)                                                              \
    do {                                                                                        \
        if (!(scene).sheets)                                                                    \
            GTEST_SKIP() << "the game's tile sheet " << (scene).missing << " is not there yet"; \
    } while (0)

// One frame to draw: where the pillar stands, its move offsets, crossed, and the sinking state.
struct Frame {
    std::int32_t x = 6, y = 6;
    std::int32_t offsetX = 0, offsetY = 0;
    bool crossed = false;
    std::int32_t sinkMode = 0;
    std::int32_t sinkFramesBefore = 0;

    std::string describe() const {
        std::ostringstream out;
        out << "pillar (" << x << ", " << y << "), offsets (" << offsetX << ", " << offsetY << ")"
            << (crossed ? ", crossed" : "") << ", sinkMode " << sinkMode << ", sinkFrames "
            << sinkFramesBefore << " before";
        return out.str();
    }
};

// A seeded scene drawn both ways: by the game's renderer on a canvas that persists from frame to
// frame, as in the game, and by the reference renderer on a canvas of its own.
struct Scene {
    explicit Scene(Sheets kind, std::uint32_t seed = 1, UniqueSurface screenMade = makeScreen32())
        : sheets(sheetsFor(kind, &missing)), screen(std::move(screenMade)) {
        game::seedGameRandom(seed);
        floor = game::generateFloor(game::floorMapSize, game::floorMapSize);
        walls = game::generateWalls(game::wallMapSize, game::wallMapSize);
        canvas = makeCanvas(screen.get(), floor);
        reference = makeSurfaceLike(screen.get(), 0x5A);
        referenceCanvas = makeCanvas(screen.get(), floor);
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Empty when both screens agree; otherwise what differs. The frame is counted as the game
    // counts it before drawing.
    std::string compare(const Frame& frame) {
        game::GameState state;
        state.playerX = frame.x;
        state.playerY = frame.y;
        state.sinkMode = frame.sinkMode;
        state.sinkFrames = frame.sinkFramesBefore;
        game::countSinkingFrame(state);

        render_oracle::drawSceneFullCanvas(reference.get(), state, walls, floor, *sheets,
                                           referenceCanvas.get(), frame.offsetX, frame.offsetY,
                                           frame.crossed);
        game::drawScene(screen.get(), state, walls, floor, *sheets, canvas.get(), frame.offsetX,
                        frame.offsetY, frame.crossed);

        const std::string difference = pixelDifference(reference.get(), screen.get());
        return difference.empty() ? difference : frame.describe() + ": " + difference;
    }

    std::string missing;
    std::optional<merva_image2::TileSheets> sheets;
    MapGrid floor, walls;
    UniqueSurface screen, canvas, reference, referenceCanvas;
};

// The eight screen directions and how far each kind of move takes the offsets.
constexpr std::array<Direction, 8> directions = {
    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};

bool diagonal(Direction d) { return d.dx != 0 && d.dy != 0; }

// Frames of a free move (48 straight, 24 diagonal) sampled, and the ends of every lunge
// (24 straight; 12 diagonal, 8 against a sheet-0 piece).
std::vector<std::int32_t> sampledFrames(Direction d) {
    if (diagonal(d)) return {1, 5, 8, 12, 17, 23};
    return {1, 9, 16, 24, 31, 47};
}

std::vector<std::int32_t> lungeEnds(Direction d) {
    if (diagonal(d)) return {8, 12};
    return {24};
}

class SweepPositions : public ::testing::TestWithParam<std::tuple<Sheets, int>> {};

TEST_P(SweepPositions, EveryMoveFromEveryCellOfARowMatchesTheFullRepaint) {
    const auto [kind, row] = GetParam();
    Scene scene(kind, 7);
    SKIP_WITHOUT_SHEETS(scene);
    for (std::int32_t x = 1; x <= 10; ++x) {
        ASSERT_EQ(scene.compare({x, row}), "");
        for (const Direction d : directions) {
            for (const std::int32_t k : sampledFrames(d)) {
                ASSERT_EQ(scene.compare({x, row, k * d.dx, k * d.dy}), "");
            }
            for (const std::int32_t k : lungeEnds(d)) {
                ASSERT_EQ(scene.compare({x, row, k * d.dx, k * d.dy, true}), "");
            }
        }
    }
}

std::string sweepName(const ::testing::TestParamInfo<std::tuple<Sheets, int>>& info) {
    return nameOf(std::get<0>(info.param)) + "Row" + std::to_string(std::get<1>(info.param));
}

// Every interior row with the game's sheets; a few rows with each kind of made-up sheet.
INSTANTIATE_TEST_SUITE_P(InteriorRows, SweepPositions,
                         ::testing::Combine(::testing::Values(Sheets::game),
                                            ::testing::Range(1, 11)),
                         sweepName);
INSTANTIATE_TEST_SUITE_P(SomeRows, SweepPositions,
                         ::testing::Combine(::testing::Values(Sheets::rgb24, Sheets::xrgb32,
                                                              Sheets::rgba32),
                                            ::testing::Values(2, 6, 9)),
                         sweepName);

class SweepScenes : public ::testing::TestWithParam<Sheets> {};

TEST_P(SweepScenes, ThePillarOnTheRingAndOffTheMapMatchesTheFullRepaint) {
    Scene scene(GetParam(), 3);
    SKIP_WITHOUT_SHEETS(scene);
    const std::vector<Frame> frames = {
        {0, 0},
        {11, 11},
        {0, 6},
        {6, 11},
        {-1, 6},
        {12, 3},
        {6, -4},
        {-30, -30},
        {40, 2},
        // Just outside the scanned view grid: view row 71, view column 71, view column -1,
        // view row -1; and stepping across its edges when crossed.
        {12, 11},
        {12, 0},
        {0, 12},
        {-1, 0},
        {11, 11, 0, 24, true},
        {11, 0, 24, 0, true},
        {0, 0, 0, -24, true},
        {0, 0, 20, 30, true},
        {11, 0, -40, 40, true},
        {6, 6, 3000, -3000},
        {6, 6, -20000, 0}};
    for (const Frame& frame : frames) ASSERT_EQ(scene.compare(frame), "");
}

TEST_P(SweepScenes, TheCrackedEndingMatchesTheFullRepaintFrameByFrame) {
    Scene scene(GetParam(), 5);
    SKIP_WITHOUT_SHEETS(scene);
    for (const Direction d : directions) {
        for (const std::int32_t k : lungeEnds(d)) {
            // The pillar pressed against the ring at the end of its lunge, sinking through 26
            // frames.
            for (std::int32_t frame = 0; frame < 26; ++frame) {
                ASSERT_EQ(scene.compare({1 + 4 * (d.dx + 1), 1 + 4 * (d.dy + 1), k * d.dx, k * d.dy,
                                         false, 1, frame}),
                          "");
            }
        }
    }
}

// Where the arch stands on a wall map, and the cell and screen direction from which the pillar
// pushes against it.
struct ArchApproach {
    std::int32_t x, y;
    Direction push;
};

std::optional<ArchApproach> archApproach(const MapGrid& walls) {
    for (std::int32_t y = 0; y < 12; ++y) {
        for (std::int32_t x = 0; x < 12; ++x) {
            const auto cell = walls[y][x];
            if (!cell || cell->sheet != 2 || (cell->sprite != 7 && cell->sprite != 8)) continue;
            // Map steps (0, -1), (0, +1), (-1, 0), (+1, 0) are the screen diagonals up-right,
            // down-left, up-left and down-right.
            if (y == 0) return ArchApproach{x, 1, {1, -1}};
            if (y == 11) return ArchApproach{x, 10, {-1, 1}};
            if (x == 0) return ArchApproach{1, y, {-1, -1}};
            return ArchApproach{10, y, {1, 1}};
        }
    }
    return std::nullopt;
}

TEST_P(SweepScenes, TheArchEndingMatchesTheFullRepaintFrameByFrame) {
    // Seeds whose arches stand on different edges of the ring.
    std::vector<std::uint32_t> seeds;
    std::array<bool, 4> edgeSeen{};
    for (std::uint32_t seed = 1; seed < 400 && seeds.size() < 4; ++seed) {
        game::seedGameRandom(seed);
        game::generateFloor(36, 36);
        const auto approach = archApproach(game::generateWalls(12, 12));
        const std::size_t edge = (approach->push.dx + 1) + (approach->push.dy + 1) / 2;
        if (!edgeSeen[edge]) {
            edgeSeen[edge] = true;
            seeds.push_back(seed);
        }
    }
    ASSERT_EQ(seeds.size(), 4u);

    for (const std::uint32_t seed : seeds) {
        Scene scene(GetParam(), seed);
        SKIP_WITHOUT_SHEETS(scene);
        const ArchApproach a = *archApproach(scene.walls);
        Frame frame{a.x, a.y, 12 * a.push.dx, 12 * a.push.dy, false, 2, 0};
        for (; frame.sinkFramesBefore < 24; ++frame.sinkFramesBefore)
            ASSERT_EQ(scene.compare(frame), "");
        // The pillar passes: one fine cell on, and walks on through the gap.
        const game::ViewStep step = game::viewStepOf(frame.offsetX, frame.offsetY);
        frame.crossed = true;
        frame.offsetX -= 2 * step.columns;
        frame.offsetY -= 2 * step.rows;
        for (; frame.sinkFramesBefore < 44; ++frame.sinkFramesBefore) {
            frame.offsetX += a.push.dx;
            frame.offsetY += a.push.dy;
            ASSERT_EQ(scene.compare(frame), "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllSheets, SweepScenes,
                         ::testing::Values(Sheets::game, Sheets::rgb24, Sheets::xrgb32,
                                           Sheets::rgba32),
                         [](const auto& info) { return nameOf(info.param); });

TEST(SweepScreens, AScreenOfEightBitsPerPixelMatchesTheFullRepaint) {
    Scene scene(Sheets::rgb24, 11, makeScreen8());
    for (const Frame& frame : {Frame{6, 6}, Frame{2, 9, 30, 0}, Frame{9, 2, -12, 12, true},
                               Frame{4, 4, 8, 8, false, 1, 3}, Frame{0, 5}}) {
        ASSERT_EQ(scene.compare(frame), "");
    }
}

TEST(SweepScreens, TheDisplaySurfaceMatchesTheFullRepaint) {
    // The display surface itself (8 bits per pixel under the dummy driver); SDL keeps it, and
    // freeing it is a no-op.
    SDL_Surface* display = SDL_SetVideoMode(320, 240, 0, SDL_SWSURFACE);
    ASSERT_NE(display, nullptr) << SDL_GetError();
    Scene scene(Sheets::game, 14, UniqueSurface{display});
    SKIP_WITHOUT_SHEETS(scene);
    for (const Frame& frame : {Frame{6, 6}, Frame{1, 5, -24, 0}, Frame{10, 2, 12, -12, true},
                               Frame{3, 3, 0, 24, false, 1, 10}}) {
        ASSERT_EQ(scene.compare(frame), "");
    }
}

TEST(SweepScreens, AScreenWithTheCanvasChannelOrderMatchesTheFullRepaint) {
    const auto& mask = zanpo::image::getRGBAMask();
    Scene scene(Sheets::rgba32, 12,
                UniqueSurface{SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, mask.Rmask,
                                                   mask.Gmask, mask.Bmask, 0)});
    for (const Frame& frame : {Frame{6, 6}, Frame{3, 8, -30, 0}, Frame{8, 3, 0, 20, true}}) {
        ASSERT_EQ(scene.compare(frame), "");
    }
}

TEST(SweepScreens, ScreensOfOtherSizesMatchTheFullRepaint) {
    // Odd half widths and heights put the window's edges on odd canvas pixels, where sprites
    // solid to their edges can reach into it by a single column or row.
    for (const auto& [w, h] : {std::pair{322, 242}, std::pair{98, 62}, std::pair{640, 480}}) {
        Scene scene(Sheets::solid, 13,
                    UniqueSurface{SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0x00FF00,
                                                       0x0000FF, 0)});
        for (std::int32_t x = 1; x <= 10; x += 3) {
            for (std::int32_t y = 1; y <= 10; ++y) {
                for (const std::int32_t k : {0, 8, 16, 24, 32, 40}) {
                    ASSERT_EQ(scene.compare({x, y, k, 0}), "") << w << " x " << h;
                    ASSERT_EQ(scene.compare({x, y, 0, k - 1}), "") << w << " x " << h;
                }
            }
        }
    }
}

TEST(SweepCaches, ScenesChangedUnderTheRendererAreDrawnAfresh) {
    Scene scene(Sheets::xrgb32, 21);
    const Frame frame{5, 5, 10, 0};
    ASSERT_EQ(scene.compare(frame), "");

    // A new floor in the very same grid object.
    game::seedGameRandom(22);
    scene.floor = game::generateFloor(36, 36);
    ASSERT_EQ(scene.compare(frame), "") << "after the floor changed";

    // New walls in the same grid object, with a piece right next to the pillar.
    scene.walls[5][6] = zanpo::qv::Piece{2, 3};
    ASSERT_EQ(scene.compare(frame), "") << "after the walls changed";

    // New sheets, likely made where the old ones were freed.
    scene.sheets.reset();
    scene.sheets = makeSheets(SheetFormat::rgb24, SheetLook::patterned);
    ASSERT_EQ(scene.compare(frame), "") << "after the sheets changed";

    // A screen of another channel order, with the same canvas.
    const auto& mask = zanpo::image::getRGBAMask();
    scene.screen.reset(
        SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, mask.Rmask, mask.Gmask, mask.Bmask, 0));
    scene.reference = makeSurfaceLike(scene.screen.get(), 0x11);
    ASSERT_EQ(scene.compare(frame), "") << "after the screen changed";

    // A canvas with a palette of its own, on a screen of 8 bits per pixel.
    scene.screen = makeScreen8();
    scene.reference = makeSurfaceLike(scene.screen.get(), 0x11);
    scene.canvas = makeCanvas(scene.screen.get(), scene.floor);
    scene.referenceCanvas = makeCanvas(scene.screen.get(), scene.floor);
    ASSERT_EQ(scene.compare(frame), "") << "after the canvas changed";
}

}  // namespace
