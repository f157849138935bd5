// A close request (the window's close, SIGINT, SIGTERM or the window's loss) during a box or an
// ending's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/random.h"
#include "harness.h"

namespace {

using harness::Point;

// A walk on a generated map: to the cell before a ring piece, then `pushes` pushes into it.
struct Walk {
    // Given a map cell and the piece on it; findSeed looks for a seed whose map has a piece for
    // which this returns true.
    std::function<bool(Point, const game::Piece&)> piece;
    // Zero means no walk at all: playWalk then plays without keys and without seeding the map.
    int pushes = 0;
};

const Walk noWalk{};
// A sheet-2 piece of sprites 1 to 6 in the first row, columns 1 to 10, pushed once.
const Walk passageOnce{[](Point c, const game::Piece& p) {
                           return c.y == 0 && c.x >= 1 && c.x <= 10 && p.sheet == 2 &&
                                  p.sprite >= 1 && p.sprite <= 6;
                       },
                       1};
// A sheet-0 piece in column 11, rows 1 to 10, pushed 20 times, which is enough bumps for the
// cracked ending.
const Walk wallTwentyTimes{[](Point c, const game::Piece& p) {
                               return c.x == 11 && c.y >= 1 && c.y <= 10 && p.sheet == 0;
                           },
                           20};
// A sheet-2 arch (sprite 7 or 8) in the first row, pushed five times, so that the arch gives way.
const Walk archFiveTimes{[](Point c, const game::Piece& p) {
                             return c.y == 0 && p.sheet == 2 && (p.sprite == 7 || p.sprite == 8);
                         },
                         5};

// Plays the walk (seeding the map) and returns the run; nothing is asked to close afterwards.
harness::Run playWalk(const Walk& walk, harness::FlipHook onFlip, harness::Options options) {
    // The key hook ignores every call, so the game gets no input.
    if (walk.pushes == 0)
        return harness::play([](int, std::uint8_t*) {}, std::move(onFlip), options);
    const auto found = harness::findSeed(walk.piece);
    EXPECT_TRUE(found) << "no seed puts such a piece on the ring";
    // A default Run is returned, so the caller's own checks fail as well.
    if (!found) return {};
    const harness::Approach approach = harness::approachOf(found->cell);
    // The walk starts at cell (6, 6), and the push keys are appended after the steps that reach
    // the stand cell.
    std::vector<SDLKey> steps = harness::walkKeys({6, 6}, approach.stand);
    steps.insert(steps.end(), static_cast<std::size_t>(walk.pushes), approach.push);
    // The seed is set before play so that the map generated during the run is the one findSeed
    // inspected.
    game::seedGameRandom(found->seed);
    harness::Route route(steps, false);
    // std::ref hands the one route to play, so the route advances in place and is not copied.
    return harness::play(std::ref(route), std::move(onFlip), options);
}

// The game ended at once, as after any close: status 0, media libraries stopped.
void expectClosedCleanly(const harness::Run& run) {
    EXPECT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);
    EXPECT_TRUE(run.state.closing);
    // All SDL subsystems are down afterwards, so the game's shutdown ran even though it was cut
    // short.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u) << "quitMedia ran";
}

struct DuringBoxCase {
    const char* name;
    const Walk* walk;
    std::size_t box;      // the box (1 for the first of the run) during which the request comes
    expected::Said said;  // that box's words
};
// gtest prints a parameter with this, showing the case name instead of raw bytes.
void PrintTo(const DuringBoxCase& c, std::ostream* out) { *out << c.name; }

const DuringBoxCase duringBoxCases[] = {
    {"first_prologue_box", &noWalk, 1, expected::prologue[0]},
    {"passage_before_the_remark", &passageOnce, 4, expected::passage},
    {"first_cracked_epilogue_box", &wallTwentyTimes, 8, expected::crackedEpilogue[0]},
    {"arch_gives_way", &archFiveTimes, 9, expected::archPush[4]},
    {"first_arch_epilogue_box", &archFiveTimes, 10, expected::archEpilogue[0]},
};

class CloseDuringBox : public ::testing::TestWithParam<DuringBoxCase> {};

TEST_P(CloseDuringBox, NoFurtherBoxNorFrame) {
    const DuringBoxCase& c = GetParam();
    harness::Options options;
    // The harness asks for a close while box number c.box is shown.
    options.closeAtBox = c.box;
    const harness::Run run = playWalk(*c.walk, {}, options);
    expectClosedCleanly(run);
    // This is an ASSERT because back() below needs at least one box.
    ASSERT_EQ(run.boxes.size(), c.box) << "no box after the one the request came in";
    EXPECT_EQ(run.boxes.back().box, harness::boxOf(c.said));
    // framesBefore counts the frames drawn before the box, so equality means no frame was drawn
    // after it.
    EXPECT_EQ(run.frames.size(), run.boxes.back().framesBefore) << "no frame drawn after it";
    EXPECT_EQ(run.passes, run.boxes.back().pass) << "the loop ended in the pass of the box";
}

INSTANTIATE_TEST_SUITE_P(Boxes, CloseDuringBox, ::testing::ValuesIn(duringBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CloseDuringEnding, TheCrackedEndingStopsBetweenSinkingFrames) {
    const harness::Run run = playWalk(wallTwentyTimes,
                                      [](const harness::Frame& frame) {
                                          // The close is asked for once the fifth sinking frame of
                                          // the cracked ending has been drawn.
                                          if (frame.sinkMode == 1 && frame.sinkFrames == 5)
                                              harness::requestClose();
                                      },
                                      {});
    expectClosedCleanly(run);
    ASSERT_FALSE(run.frames.empty());
    EXPECT_EQ(run.frames.back().sinkFrames, 5) << "no frame after the request";
    EXPECT_EQ(run.boxes.size(), 7u) << "the prologue and the four remarks; no epilogue";
}

TEST(CloseDuringEnding, TheArchEndingsFadeStopsAndNoEpilogueFollows) {
    int fadeSteps = 0;
    const harness::Run run =
        playWalk(archFiveTimes,
                 [&fadeSteps](const harness::Frame& frame) {
                     // Frames with sinkMode 2 and no offset are the fade's steps, so the tenth
                     // such frame asks for the close.
                     if (frame.sinkMode == 2 && !frame.offset && ++fadeSteps == 10)
                         harness::requestClose();
                 },
                 {});
    expectClosedCleanly(run);
    EXPECT_EQ(fadeSteps, 10) << "the fade stopped at the step after which the request came";
    // Each fade step waits 10 ms, so exactly ten such delays show that the fade stopped after its
    // tenth step.
    EXPECT_EQ(std::count(run.delays.begin(), run.delays.end(), Uint32{10}), 10);
    EXPECT_EQ(run.boxes.size(), 9u) << "up to the arch's last line; no epilogue";
}

}  // namespace
