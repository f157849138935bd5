// The frame preview tool writes the very frame the game draws for the state it is given.
#include "game/random_tools.h"
#include "game/render.h"
#include "game/world.h"
#include "program_run.h"
#include "test_scene.h"

#include <SDL/SDL.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

namespace {

using namespace render_test;

// The preview's exit status for the words of `arguments`; -1 when it did not exit by itself.
int runPreview(const std::string& arguments) {
    program_run::Launch launch;
    launch.program = NURUBERO_FRAME_PREVIEW;
    std::istringstream words(arguments);
    for (std::string word; words >> word;) launch.arguments.push_back(word);
    launch.startDirectory = std::filesystem::current_path();
    const program_run::Outcome outcome = program_run::runProgram(launch);
    return outcome.exited ? outcome.exitCode : -1;
}

// The arguments and the fields must describe one state: the tool reads the first, and the same
// state is drawn here from the rest. sinkFramesBefore is the count before countSinkingFrame adds
// one for a sinking mode, so 6 becomes 7 and matches --sink-frame 7.
struct PreviewCase {
    const char* arguments;
    std::int32_t x, y, offsetX, offsetY;
    bool crossed;
    std::int32_t sinkMode, sinkFramesBefore;
};

// Names each instantiated case in the test output by its argument string, not by raw bytes.
void PrintTo(const PreviewCase& c, std::ostream* out) { *out << '"' << c.arguments << '"'; }

class FramePreview : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(FramePreview, WritesTheFrameTheGameDraws) {
    const PreviewCase& c = GetParam();
    std::string missing;
    auto sheets = loadRealSheets(&missing);
    if (!sheets) GTEST_SKIP() << "the game's tile sheet " << missing << " is not there yet";

    // The process id in the file name keeps test programs running at the same time from writing
    // the same file.
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("nurubero-preview-" + std::to_string(getpid()) + ".bmp"))
                                .string();
    ASSERT_EQ(runPreview(std::string(c.arguments) + " --out " + out), 0);
    const UniqueSurface written{SDL_LoadBMP(out.c_str())};
    // Removed before the check below, so a file that fails to load is still deleted.
    std::filesystem::remove(out);
    ASSERT_TRUE(written);

    // Seed 4, like every case's --seed 4, so the floor and walls built here are meant to match the
    // tool's.
    game::seedGameRandom(4);
    const MapGrid floor = game::generateFloor(game::floorMapSize, game::floorMapSize);
    const MapGrid walls = game::generateWalls(game::wallMapSize, game::wallMapSize);
    const UniqueSurface screen = makeScreen32();
    const UniqueSurface canvas = makeCanvas(screen.get(), floor);
    game::GameState state;
    state.playerX = c.x;
    state.playerY = c.y;
    state.sinkMode = c.sinkMode;
    state.sinkFrames = c.sinkFramesBefore;
    // One frame is counted before drawing, as in the game's frame step.
    game::countSinkingFrame(state);
    game::drawScene(screen.get(), state, walls, floor, *sheets, canvas.get(), c.offsetX, c.offsetY,
                    c.crossed);

    // Equal sizes must hold before the loop reads both surfaces at the same coordinates.
    ASSERT_EQ(written->w, screen->w);
    ASSERT_EQ(written->h, screen->h);
    // Every differing pixel is counted, not just the first, so the failure message shows how far
    // apart the frames are.
    int differing = 0;
    for (int y = 0; y < screen->h; ++y) {
        for (int x = 0; x < screen->w; ++x)
            differing += colourAt(written.get(), x, y) != colourAt(screen.get(), x, y);
    }
    EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, FramePreview,
    ::testing::Values(PreviewCase{"--seed 4", 6, 6, 0, 0, false, 0, 0},
                      PreviewCase{"--seed 4 --x 2 --y 9 --ox -12 --oy 12 --crossed", 2, 9, -12, 12,
                                  true, 0, 0},
                      PreviewCase{"--seed 4 --x 1 --y 5 --ox -24 --sink-mode 1 --sink-frame 7", 1,
                                  5, -24, 0, false, 1, 6}));

// Each list must give exit status 2. Some lack --out ("", "--seed 1"), one gives --out no value,
// and the rest carry a bad value or an unknown option.
TEST(FramePreviewArguments, NonsenseIsRefusedWithUsage) {
    for (const char* arguments :
         {"", "--seed 1", "--out x.bmp --x abc", "--out x.bmp --sink-mode 3",
          "--out x.bmp --bpp 16", "--out x.bmp --frobnicate 1", "--out"}) {
        EXPECT_EQ(runPreview(arguments), 2) << arguments;
    }
}

}  // namespace
