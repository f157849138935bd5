// Both endings reached by walking a generated map through the real loop: frames, fade, boxes, exit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/bump.h"
#include "game/dimensions.h"
#include "game/render.h"
#include "harness.h"
#include "merva_image2/merva_image2.h"
#include "zanpo/image/image.h"
#include "zanpo/qv/qv.h"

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

// The pictures an ending should hand to the window: drawScene's frame of the maps of a seed with
// the pillar standing on `stand`, what sinks (sinkMode) `depth` steps down, and the move's offsets
// and crossed flag, drawn on a screen of the format the game drew on.
class EndingPictures {
public:
    EndingPictures(const harness::PictureFormat& format, std::uint32_t seed, Point stand,
                   std::int32_t sinkMode)
        : world_(harness::worldForSeed(seed)),
          sheets_(merva_image2::loadTileSheets((harness::dataDirectory() / "images").string())),
          screen_(SDL_CreateRGBSurface(0, format.width, format.height, format.depth, format.rMask,
                                       format.gMask, format.bMask, format.aMask)) {
        if (screen_ && !format.palette.empty()) {
            std::vector<SDL_Color> colours = format.palette;
            SDL_SetPalette(screen_.get(), SDL_LOGPAL | SDL_PHYSPAL, colours.data(), 0,
                           static_cast<int>(colours.size()));
        }
        const int n = zanpo::qv::diagonalSize(world_.floor);
        const zanpo::image::RGBAMask& mask = zanpo::image::getRGBAMask();
        canvas_.reset(SDL_CreateRGBSurface(0, game::canvasWidth(n), game::canvasHeight(n),
                                           format.depth, mask.Rmask, mask.Gmask, mask.Bmask,
                                           mask.Amask));
        state_.playerX = stand.x;
        state_.playerY = stand.y;
        state_.sinkMode = sinkMode;
    }

    std::vector<std::uint32_t> operator()(std::int32_t depth, Point offset, bool crossed = false) {
        if (!screen_ || !canvas_) return {};
        state_.sinkFrames = depth;
        game::drawScene(screen_.get(), state_, world_.walls, world_.floor, sheets_, canvas_.get(),
                        offset.x, offset.y, crossed);
        return harness::rgbPixels(screen_.get());
    }

private:
    harness::World world_;
    merva_image2::TileSheets sheets_;
    zanpo::image::UniqueSurface screen_;
    zanpo::image::UniqueSurface canvas_;
    game::GameState state_;
};

// How many pixels two pictures differ in; all of the larger one when their sizes differ.
std::size_t pixelsApart(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return std::max(a.size(), b.size());
    std::size_t apart = 0;
    for (std::size_t i = 0; i < a.size(); ++i) apart += a[i] != b[i] ? 1 : 0;
    return apart;
}

// The move a frame of an ending is drawn with.
struct Move {
    Point offset;
    bool crossed = false;
};

// Checks the pictures an ending handed to the window, shown[k - 1] its k-th frame, drawn with
// move(k): each shows what sinks k steps down, the first already one step. `drawnUntil` is the
// last step at which the rules still draw the sinking sprite (4k below its height); it may vanish
// from the picture earlier behind what stands in front. Returns the last step it shows at.
std::int32_t expectSunkStepByStep(const std::vector<std::vector<std::uint32_t>>& shown,
                                  EndingPictures& sunk,
                                  const std::function<Move(std::int32_t)>& move,
                                  std::int32_t drawnUntil) {
    constexpr std::int32_t allGone = 1000;
    const auto at = [&](std::int32_t depth, std::int32_t k) {
        return sunk(depth, move(k).offset, move(k).crossed);
    };
    EXPECT_NE(pixelsApart(at(0, 1), at(1, 1)), 0u)
        << "the first step down must show in the picture, or a frame drawn a step late passes";
    std::int32_t lastShown = 0;
    for (std::int32_t k = 1; k <= static_cast<std::int32_t>(shown.size()); ++k) {
        const std::vector<std::uint32_t>& picture = shown[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(pixelsApart(picture, at(k, k)), 0u)
            << "frame " << k << " of the ending is not drawn " << k << " steps down, with the move "
            << ::testing::PrintToString(move(k).offset) << (move(k).crossed ? " crossed" : "");
        if (pixelsApart(at(k, k), at(allGone, k)) != 0) lastShown = k;
    }
    EXPECT_GT(lastShown, 0);
    EXPECT_LE(lastShown, drawnUntil);
    if (lastShown > 0 && lastShown < static_cast<std::int32_t>(shown.size())) {
        EXPECT_NE(
            pixelsApart(shown[static_cast<std::size_t>(lastShown - 1)], at(allGone, lastShown)), 0u)
            << "what sinks still shows in frame " << lastShown;
        EXPECT_EQ(
            pixelsApart(shown[static_cast<std::size_t>(lastShown)], at(allGone, lastShown + 1)), 0u)
            << "what sinks is gone from frame " << lastShown + 1;
    }
    return lastShown;
}

TEST(Endings, TheTwentiethBumpCracksThePillar) {
    // A sheet-0 piece in the last column, pushed down-right: each lunge lasts 8 passes and leaves
    // the view at offsets (8, 8).
    const auto bumps = harness::twentyBumpsInColumn(11);
    ASSERT_TRUE(bumps);
    game::seedGameRandom(bumps->seed);
    harness::Route route(bumps->steps, false);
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
        EXPECT_EQ(frame.player, bumps->stand);
        EXPECT_EQ(frame.beepsBefore, 16u) << "the beep comes before the first sinking frame";
        EXPECT_EQ(frame.boxesBefore, 7u);
    }
    for (std::size_t i = 7; i < run.boxes.size(); ++i)
        EXPECT_EQ(run.boxes[i].framesBefore, run.frames.size());
    EXPECT_TRUE(
        std::all_of(run.delays.begin(), run.delays.end(), [](Uint32 ms) { return ms == 5; }));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

// The cracked ending as the window gets it, with the pillar in front of the wall it bumps (a
// sheet-0 piece in the first column, pushed up-left), so that every row of it shows while it sinks.
TEST(Endings, TheCrackedPillarSinksStepByStepInTheWindow) {
    const auto bumps = harness::twentyBumpsInColumn(0);
    ASSERT_TRUE(bumps);
    game::seedGameRandom(bumps->seed);
    harness::Route route(bumps->steps, false);
    harness::Options options;
    options.videoDepth = 32;
    // The ending's frames: those after its beep, the 16th.
    options.keepPicture = [](const harness::Frame& frame) { return frame.beepsBefore == 16; };
    const harness::Run run = harness::play(std::ref(route), {}, options);
    ASSERT_FALSE(run.cutOff);
    ASSERT_EQ(run.state.durability, 0);

    std::vector<std::vector<std::uint32_t>> shown;
    for (const harness::Frame& frame : run.frames)
        if (!frame.picture.empty()) shown.push_back(frame.picture);
    ASSERT_EQ(shown.size(), 24u) << "frames handed to the window after the ending's beep";
    // Up-left lunges end at offsets (-8, -8), where the pillar sinks.
    EndingPictures sunk(run.pictureFormat, bumps->seed, bumps->stand, 1);
    const std::int32_t drawnUntil = (merva_image2::lookupSprite(0, 16)->rect.h - 1) / 4;
    ASSERT_EQ(drawnUntil, 18) << "75 rows: 4 x 18 < 75 <= 4 x 19";
    const std::int32_t lastShown = expectSunkStepByStep(
        shown, sunk,
        [](std::int32_t) {
            return Move{{-8, -8}, false};
        },
        drawnUntil);
    EXPECT_EQ(lastShown, drawnUntil) << "the pillar shows in frame 18 and is gone from frame 19";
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
    harness::Options options;
    options.videoDepth = 32;
    // The ending's scene frames: those drawn after the arch's last line, the 9th box.
    options.keepPicture = [](const harness::Frame& frame) {
        return frame.boxesBefore == 9 && frame.offset;
    };
    const harness::Run run = harness::play(
        std::ref(route),
        [&fadeLevels](const harness::Frame& frame) {
            if (frame.sinkMode == 2 && !frame.offset) {
                const auto level = static_cast<Uint8>(255 - fadeLevels.size());
                fadeLevels.push_back(
                    SDL_MapRGBA(SDL_GetVideoSurface()->format, level, level, level, level));
            }
        },
        options);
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

    // The pictures handed to the window: frame k of the ending shows the arch k steps down; the
    // pillar stays at the lunge's end for 24 frames, then is past the arch and one step further
    // along in each of 16 frames. The arch (104 rows) is drawn until step 25, the first walking
    // frame.
    std::vector<std::vector<std::uint32_t>> shown;
    for (const harness::Frame& frame : run.frames)
        if (!frame.picture.empty()) shown.push_back(frame.picture);
    ASSERT_EQ(shown.size(), 40u) << "scene frames handed to the window after the arch gave way";
    EndingPictures sunk(run.pictureFormat, found->seed, stand, 2);
    expectSunkStepByStep(
        shown, sunk,
        [&c](std::int32_t k) {
            if (k <= 24) return Move{c.lungeEnd, false};
            return Move{{c.crossed.x + (k - 24) * c.step.x, c.crossed.y + (k - 24) * c.step.y},
                        true};
        },
        (merva_image2::lookupSprite(2, 7)->rect.h - 1) / 4);
}

INSTANTIATE_TEST_SUITE_P(Pushes, ArchEnding, ::testing::ValuesIn(archCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
