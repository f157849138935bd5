// Both endings reached by walking a generated map through the real loop: frames, fade, boxes, exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/bump.h"
#include "game/render.h"
#include "harness.h"

namespace {

using harness::Point;
using harness::prologueBoxes;
using Box = dialog_recorder::Box;

std::vector<Box> boxesAfterPrologue(const harness::Run& run) {
    std::vector<Box> boxes;
    for (std::size_t i = 0; i < run.boxes.size(); ++i) {
        if (i < prologueBoxes.size()) {
            EXPECT_EQ(run.boxes[i].box, prologueBoxes[i]);
        } else {
            boxes.push_back(run.boxes[i].box);
        }
    }
    return boxes;
}

std::size_t firstEndingFrame(const harness::Run& run) {
    const auto it = std::find_if(run.frames.begin(), run.frames.end(),
                                 [](const harness::Frame& f) { return f.sinkMode != 0; });
    return static_cast<std::size_t>(it - run.frames.begin());
}

TEST(Endings, TheTwentiethBumpCracksThePillar) {
    // A sheet-0 piece in the last column, pushed down-right: each lunge lasts 8 passes and leaves
    // the view at offsets (8, 8).
    const auto found = harness::findSeed([](Point c, const game::Piece& p) {
        return c.x == 11 && c.y >= 1 && c.y <= 10 && p.sheet == 0;
    });
    ASSERT_TRUE(found);
    const harness::Approach approach = harness::approachOf(found->cell);
    std::vector<SDLKey> steps = harness::walkKeys({6, 6}, approach.stand);
    steps.insert(steps.end(), 20, approach.push);

    game::seedGameRandom(found->seed);
    harness::Route route(steps, false);
    const harness::Run run = harness::play(std::ref(route));
    ASSERT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.state.durability, 0);

    std::vector<Box> said =
        harness::boxesOf({expected::hitFace, expected::cracked, expected::battered,
                          expected::lastGasp});  // bumps 1, 10, 15, 19
    for (const Box& box : harness::boxesOf(expected::crackedEpilogue)) said.push_back(box);
    ASSERT_EQ(boxesAfterPrologue(run), said);
    // A beep at each silent bump (2-9, 11-14, 16-18), then one as the ending starts.
    EXPECT_EQ(run.boxes[3].beepsBefore, 0u);
    EXPECT_EQ(run.boxes[4].beepsBefore, 8u);
    EXPECT_EQ(run.boxes[5].beepsBefore, 12u);
    EXPECT_EQ(run.boxes[6].beepsBefore, 15u);
    EXPECT_EQ(run.beeps, 16u);

    const std::size_t first = firstEndingFrame(run);
    ASSERT_EQ(run.frames.size() - first, 24u) << "24 sinking frames, and nothing drawn after them";
    EXPECT_EQ(run.frames[first - 1].offset, (Point{7, 7})) << "the lunge's last drawn frame";
    for (std::size_t i = 0; i < 24; ++i) {
        const harness::Frame& frame = run.frames[first + i];
        EXPECT_EQ(frame.sinkMode, 1);
        EXPECT_EQ(frame.sinkFrames, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(frame.offset, (Point{8, 8})) << "frame " << i + 1;
        EXPECT_FALSE(frame.crossed) << "the pillar sinks where it stands, frame " << i + 1;
        EXPECT_EQ(frame.player, approach.stand);
        EXPECT_EQ(frame.beepsBefore, 16u) << "the beep comes before the first sinking frame";
        EXPECT_EQ(frame.boxesBefore, 7u);
    }
    for (std::size_t i = 7; i < run.boxes.size(); ++i)
        EXPECT_EQ(run.boxes[i].framesBefore, run.frames.size());
    EXPECT_TRUE(
        std::all_of(run.delays.begin(), run.delays.end(), [](Uint32 ms) { return ms == 5; }));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// The arch ending after lunges in two directions.
struct ArchCase {
    const char* name;
    bool (*reachable)(Point arch);
    Point (*stand)(Point arch);
    SDLKey push;
    Point step;      // screen direction of the push
    Point lungeEnd;  // offsets while the arch sinks
    Point crossed;   // offsets once the pillar has passed
};
void PrintTo(const ArchCase& c, std::ostream* out) { *out << c.name; }

const ArchCase archCases[] = {
    // Up is the map step (-1, -1): from the cell below-right of the arch, in the first row or
    // column.
    {"upward",
     [](Point a) { return (a.y == 0 && a.x <= 9) || (a.x == 0 && a.y <= 9); },
     [](Point a) {
         return Point{a.x + 1, a.y + 1};
     },
     SDLK_UP,
     {0, -1},
     {0, -24},
     {0, -20}},
    // Up-right is the map step (0, -1): from the cell below an arch in the first row.
    {"up_right",
     [](Point a) { return a.y == 0; },
     [](Point a) {
         return Point{a.x, 1};
     },
     SDLK_KP9,
     {1, -1},
     {12, -12},
     {10, -10}},
};

class ArchEnding : public ::testing::TestWithParam<ArchCase> {};

TEST_P(ArchEnding, TheArchGivesWayAtTheFifthPush) {
    const ArchCase& c = GetParam();
    const auto found = harness::findSeed([&c](Point cell, const game::Piece& p) {
        return p.sheet == 2 && (p.sprite == 7 || p.sprite == 8) && c.reachable(cell);
    });
    ASSERT_TRUE(found);
    const Point stand = c.stand(found->cell);
    std::vector<SDLKey> steps = harness::walkKeys({6, 6}, stand);
    steps.insert(steps.end(), 5, c.push);

    // The fade's expected fills, level 255 down to 0, mapped for the screen while it exists.
    std::vector<Uint32> fadeLevels;
    game::seedGameRandom(found->seed);
    harness::Route route(steps, false);
    const harness::Run run =
        harness::play(std::ref(route), [&fadeLevels](const harness::Frame& frame) {
            if (frame.sinkMode == 2 && !frame.offset) {
                const auto level = static_cast<Uint8>(255 - fadeLevels.size());
                fadeLevels.push_back(
                    SDL_MapRGBA(SDL_GetVideoSurface()->format, level, level, level, level));
            }
        });
    ASSERT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.state.durability, 15);
    EXPECT_EQ(run.state.archResistance, 0);

    // The first push is also the game's first bump.
    std::vector<Box> said =
        harness::boxesOf({expected::archPush[0], expected::hitFace, expected::archPush[1],
                          expected::archPush[2], expected::archPush[3], expected::archPush[4]});
    for (const Box& box : harness::boxesOf(expected::archEpilogue)) said.push_back(box);
    ASSERT_EQ(boxesAfterPrologue(run), said);
    EXPECT_EQ(run.beeps, 0u);

    const std::size_t first = firstEndingFrame(run);
    ASSERT_EQ(run.frames.size() - first, 24u + 16u + 256u) << "and nothing drawn after the fade";
    EXPECT_EQ(run.boxes[8].framesBefore, first)
        << "the arch's last line comes before the ending's frames";
    for (std::size_t i = 0; i < 24; ++i) {
        const harness::Frame& frame = run.frames[first + i];
        EXPECT_EQ(frame.sinkFrames, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(frame.offset, c.lungeEnd) << "sinking frame " << i + 1;
        EXPECT_FALSE(frame.crossed);
        EXPECT_EQ(frame.player, stand);
    }
    for (std::int32_t k = 1; k <= 16; ++k) {
        const harness::Frame& frame = run.frames[first + 23 + static_cast<std::size_t>(k)];
        EXPECT_EQ(frame.sinkFrames, 24 + k);
        EXPECT_EQ(frame.offset, (Point{c.crossed.x + k * c.step.x, c.crossed.y + k * c.step.y}))
            << "walk frame " << k;
        EXPECT_TRUE(frame.crossed);
    }

    ASSERT_EQ(fadeLevels.size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) {
        const harness::Frame& frame = run.frames[first + 40 + i];
        EXPECT_FALSE(frame.offset);
        EXPECT_EQ(frame.screenFills, std::vector<Uint32>{fadeLevels[i]}) << "fade step " << i;
    }
    EXPECT_EQ(run.frames[first + 40].centre, (std::array<Uint8, 3>{255, 255, 255}));
    EXPECT_EQ(run.frames.back().centre, (std::array<Uint8, 3>{0, 0, 0}));

    const std::size_t fadeDelays =
        static_cast<std::size_t>(std::count(run.delays.begin(), run.delays.end(), Uint32{10}));
    EXPECT_EQ(fadeDelays, 256u);
    EXPECT_EQ(std::vector<Uint32>(run.delays.end() - 256, run.delays.end()),
              std::vector<Uint32>(256, 10));
    for (std::size_t i = 9; i < run.boxes.size(); ++i)
        EXPECT_EQ(run.boxes[i].framesBefore, run.frames.size());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

INSTANTIATE_TEST_SUITE_P(Pushes, ArchEnding, ::testing::ValuesIn(archCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
