// Bumps played through the real loop on generated maps: the first bump against each kind of piece.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/bump.h"
#include "harness.h"

namespace {

using harness::Point;
using Box = dialog_recorder::Box;

// A cell whose column or row lies from 1 to 10; findSeed results are kept only for cells that pass
// this.
bool onRingSide(Point c) { return (c.x >= 1 && c.x <= 10) || (c.y >= 1 && c.y <= 10); }

// beepsBeforeLastBox is checked twice: as the run's whole beep count, and as the count before the
// final box. So no beep may follow the last box.
struct FirstBumpCase {
    const char* name;
    std::function<bool(const game::Piece&)> kind;
    std::vector<Box> boxes;  // after the prologue
    std::size_t beepsBeforeLastBox;
};
void PrintTo(const FirstBumpCase& c, std::ostream* out) { *out << c.name; }

const Box hitFace = harness::boxOf(expected::hitFace);

// A passage or arch says its own line before hitFace on the first bump. A back-edge piece beeps
// once and then shows only hitFace.
const FirstBumpCase firstBumpCases[] = {
    {"wall", [](const game::Piece& p) { return p.sheet == 0 || p.sheet == 1; }, {hitFace}, 0},
    {"passage",
     [](const game::Piece& p) { return p.sheet == 2 && p.sprite >= 1 && p.sprite <= 6; },
     {harness::boxOf(expected::passage), hitFace},
     0},
    {"back_edge",
     [](const game::Piece& p) { return p.sheet == 2 && (p.sprite == 9 || p.sprite == 10); },
     {hitFace},
     1},
    {"arch",
     [](const game::Piece& p) { return p.sheet == 2 && (p.sprite == 7 || p.sprite == 8); },
     {harness::boxOf(expected::archPush[0]), hitFace},
     0},
};

class FirstBump : public ::testing::TestWithParam<FirstBumpCase> {};

TEST_P(FirstBump, WalkThereAndBumpOnce) {
    const FirstBumpCase& c = GetParam();
    // The predicate sees each candidate cell with its piece. found carries the seed, the cell and
    // the piece that matched.
    const auto found = harness::findSeed(
        [&c](Point cell, const game::Piece& piece) { return onRingSide(cell) && c.kind(piece); });
    ASSERT_TRUE(found) << "no seed puts such a piece on the ring";
    const harness::Approach approach = harness::approachOf(found->cell);
    // The walk starts from (6, 6). The push key is appended after reaching the standing cell, so
    // that push is the route's last step.
    std::vector<SDLKey> steps = harness::walkKeys({6, 6}, approach.stand);
    steps.push_back(approach.push);

    // Seeding before play makes the run generate the same map on which findSeed found the piece.
    game::seedGameRandom(found->seed);
    harness::Route route(steps);
    const harness::Run run = harness::play(std::ref(route));
    ASSERT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);

    // The first three boxes belong to the prologue, so only boxes from index 3 on are compared
    // with the case.
    ASSERT_EQ(run.boxes.size(), 3 + c.boxes.size());
    std::vector<Box> bumpBoxes;
    for (std::size_t i = 3; i < run.boxes.size(); ++i) bumpBoxes.push_back(run.boxes[i].box);
    EXPECT_EQ(bumpBoxes, c.boxes);
    EXPECT_EQ(run.beeps, c.beepsBeforeLastBox);
    EXPECT_EQ(run.boxes.back().beepsBefore, c.beepsBeforeLastBox);

    // A diagonal lunge: 8 passes against a sheet-0 piece, 12 against others. The boxes come after
    // its last frame's move, before that pass is drawn, which then shows the pillar back at rest.
    const int lunge = found->piece.sheet == 0 ? 8 : 12;
    // For example, if the last step starts at pass 40 against a sheet-0 piece, the boxes appear at
    // pass 40 + 8 - 1 = 47, with 46 frames drawn before them.
    const int bumpPass = route.starts().back() + lunge - 1;
    for (std::size_t i = 3; i < run.boxes.size(); ++i) {
        EXPECT_EQ(run.boxes[i].pass, bumpPass);
        EXPECT_EQ(run.boxes[i].framesBefore, static_cast<std::size_t>(bumpPass - 1));
    }
    // With framesBefore equal to bumpPass - 1, frames[bumpPass - 1] is the frame of the bump pass
    // itself, drawn after its boxes.
    const harness::Frame& atRest = run.frames[static_cast<std::size_t>(bumpPass - 1)];
    EXPECT_EQ(atRest.player, approach.stand);
    EXPECT_EQ(atRest.offset, (Point{0, 0}));
    // One bump takes durability from its starting 20 down to 19.
    EXPECT_EQ(run.state.durability, 19);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstBump, ::testing::ValuesIn(firstBumpCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
