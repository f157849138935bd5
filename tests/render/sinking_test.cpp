// The cracked pillar sinking on the game's own sheets: after the last lunge in each direction
// against each kind of piece, nothing of it shows below the ground line it stood on.
#include "game/movement.h"
#include "game/render.h"
#include "game/state.h"
#include "merva_image2/merva_image2.h"
#include "test_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace render_test;
using zanpo::qv::Piece;

// The pillar's cell on sheet 0 (sprite 16 of table A's 4 x 4 grid of 96-pixel cells).
constexpr SDL_Rect pillarCell{288, 288, 96, 96};
// Where the pillar's cell lands on the screen: the camera keeps the pillar's anchor at
// (144, 152), and the pillar stands 32 and 56 pixels right of and below its top-left corner.
constexpr int pillarLeft = 112;
constexpr int pillarTop = 96;

constexpr int sinkingFrames = 24;  // the frames the cracked ending draws

// The lowest row of the pillar's cell on sheet 0 that shows any of its picture: the ground line
// it stands on, read from the picture itself.
int standingLine(SDL_Surface* sheet) {
    SDL_LockSurface(sheet);
    int lowest = -1;
    for (int y = 0; y < pillarCell.h; ++y) {
        for (int x = 0; x < pillarCell.w; ++x) {
            if (zanpo::image::getPixel(sheet, pillarCell.x + x, pillarCell.y + y) !=
                sheet->format->colorkey) {
                lowest = y;
            }
        }
    }
    SDL_UnlockSurface(sheet);
    return lowest;
}

// A piece of wall, passage, arch or fence: a sheet and a sprite number of its table.
struct WallPiece {
    int sheet;
    int sprite;
};

std::vector<WallPiece> everyPiece() {
    std::vector<WallPiece> pieces;
    for (int sprite = 1; sprite <= 15; ++sprite) pieces.push_back({0, sprite});  // 16 is the pillar
    for (int sprite = 1; sprite <= 16; ++sprite) pieces.push_back({1, sprite});
    for (int sprite = 1; sprite <= 10; ++sprite) pieces.push_back({2, sprite});
    return pieces;
}

class SinkingOnTheRealSheets : public ::testing::Test {
protected:
    void SetUp() override {
        std::string missing;
        auto real = loadRealSheets(&missing);
        auto bare = loadRealSheets(&missing);
        if (!real || !bare) GTEST_SKIP() << "no tile sheet at " << missing;
        sheets_.emplace(std::move(*real));
        withoutPillar_.emplace(std::move(*bare));
        SDL_Surface* sheet0 = (*withoutPillar_)[0];
        SDL_Rect cell = pillarCell;
        SDL_FillRect(sheet0, &cell, sheet0->format->colorkey);
        line_ = standingLine((*sheets_)[0]);
        ASSERT_GT(line_, 0) << "the pillar shows nothing on sheet 0";
    }

    std::optional<merva_image2::TileSheets> sheets_;
    std::optional<merva_image2::TileSheets> withoutPillar_;
    int line_ = 0;
};

// The screen's pixels, row by row (32 bits each).
std::vector<std::uint32_t> pixelsOf(SDL_Surface* screen) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(screen->w) *
                                      static_cast<std::size_t>(screen->h));
    SDL_LockSurface(screen);
    for (int y = 0; y < screen->h; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(screen->w)],
                    static_cast<const std::uint8_t*>(screen->pixels) +
                        static_cast<std::ptrdiff_t>(y) * screen->pitch,
                    static_cast<std::size_t>(screen->w) * sizeof(std::uint32_t));
    }
    SDL_UnlockSurface(screen);
    return pixels;
}

TEST_F(SinkingOnTheRealSheets, NothingOfThePillarShowsBelowItsGroundLine) {
    // A small garden (the renderer only needs the floor three times the walls), floored all
    // around, so that the pillar would show over the floor as over the black beyond it.
    constexpr int wallSize = 5;
    constexpr int floorSize = 3 * wallSize;
    MapGrid floor = emptyGrid(floorSize, floorSize);
    for (int r = 0; r < floorSize; ++r) {
        for (int c = 0; c < floorSize; ++c)
            floor[r][c] = Piece{3, static_cast<std::int8_t>(1 + (r * 7 + c * 3) % 13)};
    }
    const UniqueSurface screen = makeScreen32();
    const UniqueSurface canvas = makeCanvas(screen.get(), floor);

    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            for (const WallPiece& piece : everyPiece()) {
                SCOPED_TRACE("direction (" + std::to_string(dx) + ", " + std::to_string(dy) +
                             ") against sheet " + std::to_string(piece.sheet) + " sprite " +
                             std::to_string(piece.sprite));
                game::GameState state;
                state.playerX = state.playerY = wallSize / 2;
                std::int32_t stepX = dx;
                std::int32_t stepY = dy;
                game::rotateDirection(stepX, stepY);
                MapGrid walls = emptyGrid(wallSize, wallSize);
                walls[static_cast<std::size_t>(state.playerY + stepY)]
                     [static_cast<std::size_t>(state.playerX + stepX)] =
                         Piece{static_cast<std::int8_t>(piece.sheet),
                               static_cast<std::int8_t>(piece.sprite)};

                // The last lunge, played to its end; the ending then draws its sinking frames.
                game::PillarMove move;
                game::startMove(state, move, {dx, dy}, walls);
                ASSERT_FALSE(move.intoEmptyCell);
                while (game::advanceMove(state, move) != game::MoveResult::lunged) {}
                state.sinkMode = 1;
                const auto frame = [&](const merva_image2::TileSheets& sheets, int k) {
                    state.sinkFrames = k;
                    game::drawScene(screen.get(), state, walls, floor, sheets, canvas.get(),
                                    move.offsetX, move.offsetY, move.crossed);
                    return pixelsOf(screen.get());
                };
                std::vector<std::vector<std::uint32_t>> sinking;
                for (int k = 1; k <= sinkingFrames; ++k) sinking.push_back(frame(*sheets_, k));

                int differing = 0;
                std::string first;
                for (int k = 1; k <= sinkingFrames; ++k) {
                    const std::vector<std::uint32_t> bare = frame(*withoutPillar_, k);
                    const std::vector<std::uint32_t>& shown =
                        sinking[static_cast<std::size_t>(k - 1)];
                    for (int y = 0; y < screen->h; ++y) {
                        for (int x = 0; x < screen->w; ++x) {
                            const bool standing = x >= pillarLeft &&
                                                  x < pillarLeft + pillarCell.w && y >= pillarTop &&
                                                  y <= pillarTop + line_;
                            const std::size_t i = static_cast<std::size_t>(y * screen->w + x);
                            if (standing || shown[i] == bare[i]) continue;
                            if (differing++ == 0) {
                                first = "frame " + std::to_string(k) + " pixel (" +
                                        std::to_string(x) + ", " + std::to_string(y) + ")";
                            }
                        }
                    }
                }
                EXPECT_EQ(differing, 0)
                    << "pixels of the sinking pillar outside its standing area, first at " << first;
            }
        }
    }
}

}  // namespace
