// Frames of a view the window already shows are handed again, not drawn: every pass whose view
// changes (a move's offsets, its arrival, each sinking step) is drawn anew, at rest or not.
// (Under the dummy driver's 8-bit screen the game's pictures are black, so what reaches the
// window is checked by what was drawn; game.big_screen checks the real window after a rest.)
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "game/random_tools.h"
#include "harness.h"

namespace {

using harness::Point;

TEST(Rest, AMoveBetweenRestsIsDrawnEveryPass) {
    constexpr int moveStarts = 20;
    constexpr int closes = 80;
    const game::GameState& state = harness::gameState();
    bool moved = false;
    const harness::Run run = harness::play([&](int pass, std::uint8_t* keys) {
        moved = moved || state.playerY != 6;
        keys[SDLK_u] = pass >= moveStarts && !moved ? 1 : 0;
        if (pass == closes) harness::requestClose();
    });
    ASSERT_EQ(run.result, 0);
    // One frame a pass, the pass that sees the close request's included.
    ASSERT_EQ(run.frames.size(), static_cast<std::size_t>(closes + 1));
    const auto frameOf = [&run](int pass) {
        return run.frames[static_cast<std::size_t>(pass - 1)];
    };
    EXPECT_FALSE(frameOf(1).again) << "the first frame is drawn";

    for (int pass = 2; pass < moveStarts; ++pass) {
        EXPECT_TRUE(frameOf(pass).again) << "at rest, pass " << pass;
        EXPECT_EQ(frameOf(pass).offset, (Point{0, 0})) << "pass " << pass;
    }
    // The move: 24 passes, each drawn at its own offsets, the last at (0, 0) on the new cell.
    const int arrives = moveStarts + 23;
    for (int pass = moveStarts; pass <= arrives; ++pass) {
        const int k = pass - moveStarts + 1;
        EXPECT_FALSE(frameOf(pass).again) << "pass " << pass;
        if (pass < arrives) {
            EXPECT_EQ(frameOf(pass).offset, (Point{k, -k})) << "pass " << pass;
            EXPECT_EQ(frameOf(pass).player, (Point{6, 6})) << "pass " << pass;
        }
    }
    EXPECT_EQ(frameOf(arrives).player, (Point{6, 5}));
    EXPECT_EQ(frameOf(arrives).offset, (Point{0, 0}));
    for (int pass = arrives + 1; pass <= closes + 1; ++pass) {
        EXPECT_TRUE(frameOf(pass).again) << "at rest again, pass " << pass;
        EXPECT_EQ(frameOf(pass).player, (Point{6, 5})) << "pass " << pass;
    }
}

TEST(Rest, EverySinkingFrameIsDrawn) {
    // The cracked ending (see Endings) after a rest: a sheet-0 piece in the last column, pushed
    // down-right 20 times.
    const auto bumps = harness::twentyBumpsInColumn(11);
    ASSERT_TRUE(bumps);
    game::seedGameRandom(bumps->seed);
    harness::Route route(bumps->steps, false);
    const harness::Run run = harness::play([&route](int pass, std::uint8_t* keys) {
        if (pass > 10) route(pass, keys);
    });
    ASSERT_FALSE(run.cutOff);
    ASSERT_EQ(run.state.sinkFrames, 24);
    ASSERT_GE(run.frames.size(), 34u);
    EXPECT_TRUE(run.frames[1].again) << "the rest before the walk";
    // Sinking frame k is drawn with sinkFrames k, the pillar 4k pixels down, also once it is gone.
    for (std::size_t i = run.frames.size() - 24; i < run.frames.size(); ++i) {
        EXPECT_FALSE(run.frames[i].again) << "sinking frame " << run.frames[i].sinkFrames;
    }
}

}  // namespace
