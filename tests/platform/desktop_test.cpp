// Tests of the desktop message box and beep without a display.
//
// The standard-error line, the tone on the mixer's reserved channel, and the silent failure.
#include "platform/platform.h"
#include "platform/tone.h"
#include "scoped.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Collects what is written to file descriptor 2 while it lives.
class StderrCapture {
public:
    // The stream is flushed before fd 2 is redirected, so text buffered earlier goes to the real
    // standard error and not into the capture. saved_ keeps the original descriptor for restore().
    StderrCapture() : file_(std::tmpfile()), saved_(dup(2)) {
        std::fflush(stderr);
        dup2(fileno(file_), 2);
    }
    ~StderrCapture() {
        restore();
        std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // This restores first: stdio output still pending is flushed into the file, and later output
    // goes back to the original descriptor. The rewind is needed because the file position stands
    // at the end of what was written.
    std::string text() {
        restore();
        std::string content;
        std::rewind(file_);
        char chunk[512];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0) content.append(chunk, n);
        return content;
    }

private:
    void restore() {
        // A saved_ of -1 marks the descriptor as already restored, so calling text() and then the
        // destructor restores only once.
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }

    std::FILE* file_;
    int saved_;
};

class WithoutDisplay : public testing::Test {
protected:
    // DISPLAY is held without a value for each test of this fixture, so the calls below run with
    // no display.
    const test_support::ScopedEnvironment noDisplay_{"DISPLAY", std::nullopt};
};

TEST_F(WithoutDisplay, MessageBoxWritesOneLineToStandardError) {
    struct Case {
        const char* name;
        platform::WindowHandle owner;
        const char* text;
        const char* caption;
        std::uint32_t type;
        std::string line;
    };
    // A null caption appears as Error, and a null text leaves nothing after the bracket. The owner
    // and type, as in the error box, leave the line unchanged.
    const Case cases[] = {
        {"two lines", 0, "\x88\xea\x8d\x73\x96\xda\n\x93\xf1\x8d\x73\x96\xda", "\x92\x8c", 0,
         "[柱] 一行目\n二行目\n"},
        {"the error box", 0x1e00002, "Exception: failed bgm", "Error", 0x30,
         "[Error] Exception: failed bgm\n"},
        {"no caption", 0, "\x83\x6b\x83\x8b\x83\x78\x83\x8d", nullptr, 0, "[Error] ヌルベロ\n"},
        {"no text", 0, nullptr, "\x92\x8c", 0, "[柱] \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StderrCapture capture;
        const int result = platform::MessageBoxA(c.owner, c.text, c.caption, c.type);
        EXPECT_EQ(capture.text(), c.line);
        EXPECT_EQ(result, platform::IDOK);
    }
}

TEST_F(WithoutDisplay, BeepWithoutAudioOrDisplayFailsQuietly) {
    StderrCapture capture;
    // 0 reports that no beep was played, and the empty capture shows that the failure writes
    // nothing.
    EXPECT_EQ(platform::MessageBeep(platform::simpleBeep), 0);
    EXPECT_EQ(capture.text(), "");
}

// The mixer's audio device, opened on SDL's dummy driver and paused, so that whatever is started
// stays on its channel.
class OpenAudio : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
        // Requests 22050 Hz, big-endian 16-bit stereo. The device may differ, which is why
        // expectedTone() asks the mixer what it got.
        open(22050, AUDIO_S16MSB, 2);
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }

    static void open(int rate, Uint16 format, int channels) {
        ASSERT_EQ(Mix_OpenAudio(rate, format, channels, 4096), 0) << Mix_GetError();
        SDL_PauseAudio(1);
    }

    // The beep's samples for the device as it is open now.
    static std::string expectedTone() {
        int rate = 0;
        Uint16 format = 0;
        int channels = 0;
        // These are the device's real settings, which need not equal those requested from
        // Mix_OpenAudio.
        Mix_QuerySpec(&rate, &format, &channels);
        const auto samples = platform::synthesizeBeep(rate, format, channels);
        return {samples.begin(), samples.end()};
    }

    static std::string playingOn(int channel) {
        Mix_Chunk* chunk = Mix_GetChunk(channel);
        // An idle channel, or one without a chunk, reads as an empty string.
        if (Mix_Playing(channel) == 0 || chunk == nullptr) return "";
        return {reinterpret_cast<const char*>(chunk->abuf), chunk->alen};
    }
};

TEST_F(OpenAudio, BeepPlaysTheToneOnAChannelOfItsOwn) {
    EXPECT_NE(platform::MessageBeep(platform::simpleBeep), 0);
    EXPECT_EQ(playingOn(0), expectedTone());

    // Other sounds are mixed on the other channels, never on the beep's.
    Uint8 silence[64] = {};
    Mix_Chunk* other = Mix_QuickLoad_RAW(silence, sizeof silence);
    // Mix_AllocateChannels(-1) only reports the count. Every channel handed out here must be
    // numbered above 0, so channel 0 is never given to another sound.
    for (int i = 1; i < Mix_AllocateChannels(-1); ++i) EXPECT_GT(Mix_PlayChannel(-1, other, 0), 0);
    // With channels 1 to n - 1 busy and channel 0 kept for the beep, one more request finds no
    // channel.
    EXPECT_EQ(Mix_PlayChannel(-1, other, 0), -1) << "all free channels are taken";
    Mix_HaltChannel(-1);
    Mix_FreeChunk(other);
}

TEST_F(OpenAudio, BeepFollowsTheDeviceFormat) {
    EXPECT_NE(platform::MessageBeep(platform::simpleBeep), 0);
    // Reopening with another rate, byte order and channel count means the second beep must be
    // built for the new device.
    Mix_CloseAudio();
    open(44100, AUDIO_S16LSB, 1);
    EXPECT_NE(platform::MessageBeep(0), 0);
    EXPECT_EQ(playingOn(0), expectedTone());
    // 4410 samples at 44100 Hz is a tenth of a second, at two bytes each for 16-bit mono.
    EXPECT_EQ(expectedTone().size(), 4410U * 2);
}

}  // namespace
