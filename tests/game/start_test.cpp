// Start-up from data directories that lack something: which failure leaves gameMain, and playing
// without sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "harness.h"
#include "zanpo/error/error.h"

namespace {

namespace fs = std::filesystem;

// A data directory assembled from parts of the real one, entered for the test.
class StartFrom : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(scratch_.path() / "data");
        inScratch_.emplace(scratch_.path());
    }
    void linkData(const char* part) {
        fs::create_directory_symlink(harness::dataDirectory() / part,
                                     scratch_.path() / "data" / part);
    }
    // The error message gameMain leaves with; empty when it returned.
    std::string failure() {
        try {
            harness::play([](int, std::uint8_t*) { harness::requestClose(); });
        } catch (const zanpo::Error& error) {
            return error.what();
        }
        return {};
    }

    harness::ScratchDirectory scratch_;
    std::optional<test_support::ScopedWorkingDirectory> inScratch_;
};

TEST_F(StartFrom, MissingMusicFailsBeforeAnyTileSheetIsRead) {
    EXPECT_EQ(failure(), "failed bgm");
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u)
        << "a failure leaves without shutting the libraries down";
}

TEST_F(StartFrom, UnreadableMusicFails) {
    linkData("images");
    fs::create_directories(scratch_.path() / "data" / "sounds");
    std::ofstream(scratch_.path() / "data" / "sounds" / "soleno439b1-4.ogg")
        << "not a piece of music";
    EXPECT_EQ(failure(), "failed bgm");
}

TEST_F(StartFrom, MissingTileSheetsFail) {
    linkData("sounds");
    EXPECT_EQ(failure(), "failed load tile data/images/Merva071006-1.png");
}

TEST_F(StartFrom, WithoutAnAudioDeviceTheGamePlaysSilently) {
    // No audio driver by that name: SDL starts without audio and the device does not open, so
    // there is nothing to play the music on, and no music file is needed.
    const test_support::ScopedEnvironment noAudio("SDL_AUDIODRIVER", "no-such-driver");
    linkData("images");
    const harness::Run run = harness::play([](int pass, std::uint8_t* keys) {
        keys[SDLK_RIGHT] = 1;
        if (pass == 3) harness::requestClose();
    });
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.frames.size(), 4u);
    EXPECT_EQ(run.boxes.size(), 3u);
}

TEST(Start, ACanvasThatCannotBeMadeFails) {
    harness::Options options;
    options.refuseCanvas = true;
    try {
        harness::play([](int, std::uint8_t*) { harness::requestClose(); }, {}, options);
        ADD_FAILURE() << "the game started without its canvas";
    } catch (const zanpo::Error& error) {
        EXPECT_STREQ(error.what(), "failed qvmap");
    }
}

TEST(Start, CaptionBeforeTheVideoModeThenTheMusicLoopedWithoutEnd) {
    const harness::Run run = harness::play([](int, std::uint8_t*) { harness::requestClose(); });
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.setUpCalls, (std::vector<std::string>{"SDL_WM_SetCaption", "SDL_SetVideoMode",
                                                        "Mix_PlayMusic -1"}));
}

}  // namespace
