// Tests of the media layer under SDL's dummy drivers, with the library calls it makes recorded.
//
// The test links with --wrap for each library function the media layer calls: the calls land in
// the __wrap_ functions below, which log them, can make them fail, and otherwise pass them on.
#include "platform/platform.h"
#include "zanpo/error/error.h"
#include "zanpo/init/init.h"
#include "zanpo/vars/vars.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Every logging wrapper appends one line here: the function's name followed by its arguments, in
// the form the tests compare. takeCalls() hands the log over and empties it.
std::vector<std::string> calls;

// Functions told to fail: their wrapper returns the failure value without calling the library.
bool failSdlInit = false;
bool failTtfInit = false;
bool failOpenAudio = false;
bool failNetInit = false;
bool failSetVideoMode = false;
// SDL_LockSurface is not logged, only made to fail, so the tests can cover an icon whose pixels
// cannot be read.
bool failLock = false;

// A colour, comparable and printable.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    // The defaulted equality and the stream operator let gtest compare Rgb and optional<Rgb>
    // values and print them when they differ.
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Rgb& c) {
        return out << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// What the window manager was handed as icon.
struct IconSeen {
    int width = 0;
    int height = 0;
    bool maskGiven = false;
    std::optional<Rgb> key;  // the transparent colour, if a colour key was set
};
// Filled by the SDL_WM_SetIcon wrapper, with one entry per icon handed to the window manager.
std::vector<IconSeen> iconsSeen;
// Each path IMG_Load was asked for, in order, exactly as the loader received it.
std::vector<std::string> pathsLoaded;

// Flags and formats are logged in hexadecimal, as in the expected "SDL_Init 0x231".
std::string hex(Uint32 value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace

extern "C" {
// Under --wrap, each __real_ name binds to the library's own function, so a wrapper can still
// reach it.
int __real_SDL_Init(Uint32 flags);
int __real_TTF_Init();
int __real_Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize);
int __real_SDLNet_Init();
SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);
void __real_TTF_Quit();
int __real_Mix_HaltMusic();
void __real_Mix_CloseAudio();
void __real_SDLNet_Quit();
void __real_SDL_Quit();
SDL_Surface* __real_IMG_Load(const char* file);
int __real_SDL_LockSurface(SDL_Surface* surface);
void __real_SDL_WM_SetIcon(SDL_Surface* icon, Uint8* mask);

// The call is logged before the failure check, so a call told to fail still appears in the log. -1
// is returned without the library being started at all.
int __wrap_SDL_Init(Uint32 flags) {
    calls.push_back("SDL_Init " + hex(flags));
    return failSdlInit ? -1 : __real_SDL_Init(flags);
}
int __wrap_TTF_Init() {
    calls.push_back("TTF_Init");
    return failTtfInit ? -1 : __real_TTF_Init();
}
// All four arguments go into the line, so the tests check the rate, format, channel count and
// chunk size asked for.
int __wrap_Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    calls.push_back("Mix_OpenAudio " + std::to_string(frequency) + " " + hex(format) + " " +
                    std::to_string(channels) + " " + std::to_string(chunksize));
    return failOpenAudio ? -1 : __real_Mix_OpenAudio(frequency, format, channels, chunksize);
}
int __wrap_SDLNet_Init() {
    calls.push_back("SDLNet_Init");
    return failNetInit ? -1 : __real_SDLNet_Init();
}
// A null surface is SDL_SetVideoMode's failure result.
SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    calls.push_back("SDL_SetVideoMode " + std::to_string(width) + " " + std::to_string(height) +
                    " " + std::to_string(bpp) + " " + hex(flags));
    return failSetVideoMode ? nullptr : __real_SDL_SetVideoMode(width, height, bpp, flags);
}
void __wrap_TTF_Quit() {
    calls.push_back("TTF_Quit");
    __real_TTF_Quit();
}
int __wrap_Mix_HaltMusic() {
    calls.push_back("Mix_HaltMusic");
    return __real_Mix_HaltMusic();
}
void __wrap_Mix_CloseAudio() {
    calls.push_back("Mix_CloseAudio");
    __real_Mix_CloseAudio();
}
void __wrap_SDLNet_Quit() {
    calls.push_back("SDLNet_Quit");
    __real_SDLNet_Quit();
}
void __wrap_SDL_Quit() {
    calls.push_back("SDL_Quit");
    __real_SDL_Quit();
}
// Records the path but never fails. A missing or unreadable file makes the real loader fail by
// itself.
SDL_Surface* __wrap_IMG_Load(const char* file) {
    pathsLoaded.emplace_back(file);
    return __real_IMG_Load(file);
}
int __wrap_SDL_LockSurface(SDL_Surface* surface) {
    return failLock ? -1 : __real_SDL_LockSurface(surface);
}
void __wrap_SDL_WM_SetIcon(SDL_Surface* icon, Uint8* mask) {
    IconSeen seen{icon->w, icon->h, mask != nullptr, std::nullopt};
    // The colour key is read back through the icon's own format, so for an 8-bit icon the palette
    // turns the key's index into its colour. Without SDL_SRCCOLORKEY the key stays empty.
    if ((icon->flags & SDL_SRCCOLORKEY) != 0) {
        Uint8 r = 0;
        Uint8 g = 0;
        Uint8 b = 0;
        SDL_GetRGB(icon->format->colorkey, icon->format, &r, &g, &b);
        seen.key = Rgb{r, g, b};
    }
    iconsSeen.push_back(seen);
    __real_SDL_WM_SetIcon(icon, mask);
}
}

namespace {

namespace fs = std::filesystem;
using zanpo::vars::windowHandle;

// Swapping leaves the log empty, so each call returns only what was recorded since the previous
// one.
std::vector<std::string> takeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
}

// Each test starts with nothing recorded and no window handle, and ends with the libraries
// stopped; what stopping them records is not left for the next test.
class MediaLayer : public testing::Test {
protected:
    void SetUp() override { forgetRecorded(); }
    void TearDown() override {
        // The flags are reset before the libraries are stopped, so a test that ended midway cannot
        // leave a failure armed for the next.
        failSdlInit = failTtfInit = failOpenAudio = failNetInit = false;
        failSetVideoMode = failLock = false;
        // The libraries are stopped directly rather than through quitMedia, whatever state the
        // test left them in.
        TTF_Quit();
        Mix_CloseAudio();
        SDL_Quit();
        forgetRecorded();
    }
    static void forgetRecorded() {
        calls.clear();
        iconsSeen.clear();
        pathsLoaded.clear();
        // The window handle is global game state, and clearing it keeps one test's handle from
        // reaching another.
        windowHandle = 0;
    }

    void startWithScreen() {
        zanpo::init::initMedia();
        ASSERT_NE(zanpo::init::setVideoMode(320, 240), nullptr);
        // Only the calls made after the screen exists are left for the test.
        calls.clear();
    }
};

TEST_F(MediaLayer, InitMediaStartsTheLibrariesInOrderWithTheirSettings) {
    zanpo::init::initMedia();
    // The audio device is opened between TTF and SDL_net, asking for 22050 Hz, 2 channels and a
    // chunk size of 4096.
    EXPECT_THAT(takeCalls(), ElementsAre("SDL_Init 0x231", "TTF_Init",
                                         "Mix_OpenAudio 22050 0x9010 2 4096", "SDLNet_Init"));
    // SDL reports back exactly the subsystems given to SDL_Init.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0x231U);
    EXPECT_TRUE(TTF_WasInit());
    EXPECT_TRUE(zanpo::init::audioOpen());
}

TEST_F(MediaLayer, InitMediaStopsAtTheFirstFailureWithItsMessage) {
    struct Case {
        bool* failing;
        const char* message;
        std::vector<std::string> calls;
    };
    // Audio is absent from the list because a failing Mix_OpenAudio does not stop initMedia. The
    // SDL_net case shows the audio call already made before the failure.
    const Case cases[] = {
        {&failSdlInit, "SDL init failed", {"SDL_Init 0x231"}},
        {&failTtfInit, "TTF init failed", {"SDL_Init 0x231", "TTF_Init"}},
        {&failNetInit,
         "SDL_net init failed",
         {"SDL_Init 0x231", "TTF_Init", "Mix_OpenAudio 22050 0x9010 2 4096", "SDLNet_Init"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        *c.failing = true;
        try {
            zanpo::init::initMedia();
            // Reached only if initMedia returns normally, which counts as a failure when one of
            // its calls was told to fail.
            ADD_FAILURE() << "no error";
        } catch (const zanpo::Error& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        EXPECT_EQ(takeCalls(), c.calls);
        *c.failing = false;
        // TearDown stops whatever this case started, and the clear drops the calls that stopping
        // recorded. The next case's log then begins at its own SDL_Init.
        TearDown();
        calls.clear();
    }
}

TEST_F(MediaLayer, InitMediaGoesOnWithoutAnAudioDevice) {
    failOpenAudio = true;
    zanpo::init::initMedia();
    // The last call is SDLNet_Init, so initialisation went on past the failed audio device, and
    // audioOpen() then reports no device.
    EXPECT_EQ(takeCalls().back(), "SDLNet_Init");
    EXPECT_FALSE(zanpo::init::audioOpen());
}

TEST_F(MediaLayer, SetVideoModeOpensAResizableWindowOfThePicturesSize) {
    zanpo::init::initMedia();
    calls.clear();
    SDL_Surface* screen = zanpo::init::setVideoMode(320, 240);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 320);
    EXPECT_EQ(screen->h, 240);
    EXPECT_EQ(SDL_GetVideoSurface()->w, 320);
    EXPECT_EQ(SDL_GetVideoSurface()->h, 240);
    EXPECT_THAT(takeCalls(), ElementsAre("SDL_SetVideoMode 320 240 0 0x10"))
        << "a software surface in the display's depth, in a window the player may resize";
    EXPECT_EQ(windowHandle, 0U) << "the dummy driver has no window";
}

TEST_F(MediaLayer, SetVideoModeFailureRaises) {
    zanpo::init::initMedia();
    failSetVideoMode = true;
    try {
        zanpo::init::setVideoMode(320, 240);
        ADD_FAILURE() << "no error";
    } catch (const zanpo::Error& error) {
        EXPECT_STREQ(error.what(), "SDL_SetVideoMode failed");
    }
}

TEST_F(MediaLayer, QuitMediaStopsEverythingInOrderAndForgetsTheWindow) {
    startWithScreen();
    windowHandle = 0x1e00002;
    // The checked order is fonts, then music halted before the audio device closes, then
    // networking, and SDL last. The window handle is cleared along with them.
    zanpo::init::quitMedia();
    EXPECT_THAT(takeCalls(), ElementsAre("TTF_Quit", "Mix_HaltMusic", "Mix_CloseAudio",
                                         "SDLNet_Quit", "SDL_Quit"));
    EXPECT_EQ(windowHandle, 0U);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0U);
    EXPECT_FALSE(TTF_WasInit());
    EXPECT_FALSE(zanpo::init::audioOpen());
}

TEST_F(MediaLayer, BoxesKeepTheWindowAliveFromTheVideoModeToQuitMedia) {
    platform::setBoxIdleHook(nullptr);  // other tests end without quitMedia
    zanpo::init::initMedia();
    zanpo::init::setVideoMode(320, 240);
    // setVideoMode installs keepWindowAlive as the box idle hook, and quitMedia removes it again.
    EXPECT_EQ(platform::boxIdleHook(), &zanpo::init::keepWindowAlive);
    zanpo::init::quitMedia();
    EXPECT_EQ(platform::boxIdleHook(), nullptr) << "nothing to pump once SDL has stopped";
}

TEST_F(MediaLayer, KeepWindowAliveClosesTheBoxOnACloseRequestAndKeepsTheRequest) {
    struct Case {
        const char* name;
        std::vector<Uint8> queued;  // event types, oldest first
        platform::BoxWatch answer;
    };
    const Case cases[] = {
        {"nothing", {}, platform::BoxWatch::keepOpen},
        {"other events",
         {SDL_USEREVENT, SDL_KEYDOWN, SDL_ACTIVEEVENT},
         platform::BoxWatch::keepOpen},
        {"a close request", {SDL_QUIT}, platform::BoxWatch::close},
        {"a close request among others",
         {SDL_KEYDOWN, SDL_QUIT, SDL_USEREVENT},
         platform::BoxWatch::close},
    };
    // The screen is made once. Each case leaves the queue empty for the next through the polling
    // at its end.
    startWithScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Uint8 type : c.queued) {
            SDL_Event event{};
            event.type = type;
            // An activation event gets its gain and state filled in; the other types are pushed
            // with only their type set.
            if (type == SDL_ACTIVEEVENT) event.active = {SDL_ACTIVEEVENT, 1, SDL_APPACTIVE};
            ASSERT_EQ(SDL_PushEvent(&event), 0);
        }
        const bool closing = c.answer == platform::BoxWatch::close;
        // closeRequested() is asked first, and keepWindowAlive() must still answer from the same
        // queued events afterwards.
        EXPECT_EQ(zanpo::init::closeRequested(), closing);
        EXPECT_EQ(zanpo::init::keepWindowAlive(), c.answer);
        std::vector<Uint8> left;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) left.push_back(event.type);
        EXPECT_EQ(left, closing ? std::vector<Uint8>{SDL_QUIT} : std::vector<Uint8>{})
            << "the rest is taken off the queue; the request stays for the frame loop";
    }
}

TEST_F(MediaLayer, SetCaptionSetsTheTitle) {
    zanpo::init::initMedia();
    // The arguments are the title, the icon path and the key position. An empty icon path loads
    // nothing.
    zanpo::init::setCaption("ヌルベロ", "", 0, 0);
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "ヌルベロ") << "SDL takes the title as UTF-8";
    EXPECT_THAT(pathsLoaded, IsEmpty()) << "no icon path, no icon";
}

TEST_F(MediaLayer, EmptyCaptionLeavesTheTitleAndTheFailedQueryLeavesTheHandle) {
    zanpo::init::initMedia();
    SDL_WM_SetCaption("before", nullptr);
    windowHandle = 0x1e00002;  // the dummy driver answers no window-manager query
    // An empty title must not overwrite the caption set above, and a failed query must not clear
    // the handle.
    zanpo::init::setCaption("", "", 0, 0);
    char* title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "before");
    EXPECT_EQ(windowHandle, 0x1e00002U);
}

TEST_F(MediaLayer, IconPathReachesTheLoaderUnconverted) {
    zanpo::init::initMedia();
    // The path, with its non-ASCII name, must reach IMG_Load byte for byte as given. The file does
    // not exist, so loading fails and no icon is set.
    zanpo::init::setCaption("ヌルベロ", "data/images/アイコン.bmp", 0, 0);
    EXPECT_THAT(pathsLoaded, ElementsAre("data/images/アイコン.bmp"));
    EXPECT_THAT(iconsSeen, IsEmpty()) << "missing file, no icon";
}

// Icon files written for the tests: 3 x 2 pixels, each of its own colour.
class WindowIcon : public MediaLayer {
protected:
    static constexpr int width = 3;
    static constexpr int height = 2;

    // Six distinct colours that each fit in a byte: (0, 0) is (40, 200, 0) and (2, 1) is (180,
    // 110, 30). No two positions share all three components.
    static Rgb colourAt(int x, int y) { return Rgb{40 + 70 * x, 200 - 90 * y, 10 * (x + y)}; }

    static SDL_Color sdlColour(const Rgb& c) {
        return SDL_Color{static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b),
                         0};
    }

    void SetUp() override {
        MediaLayer::SetUp();
        // mkdtemp replaces the XXXXXX in place, so pattern names the created directory afterwards.
        std::string pattern = (fs::temp_directory_path() / "nurubero-icon-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        // Media is started before the files are written. The clear at the end leaves each test
        // only the icons its own calls hand over.
        zanpo::init::initMedia();
        writeIcon(truecolour(), 24);
        writeIcon(palette(), 8);
        // A file with a .bmp name but no picture in it, for the unreadable case.
        writeFile("garbage.bmp", "not a picture at all");
        iconsSeen.clear();
    }
    void TearDown() override {
        // Removes the directory and everything written in it before the libraries stop.
        fs::remove_all(directory_);
        MediaLayer::TearDown();
    }

    std::string path(const std::string& name) const { return (directory_ / name).string(); }

    fs::path directory_;

private:
    void writeIcon(const std::function<void(SDL_Surface*)>& paint, int bits) {
        // 24 bits gives a true-colour surface with these masks. 8 bits gives a palette surface,
        // which palette() paints through indices.
        SDL_Surface* icon = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, bits, 0xFF0000,
                                                 0x00FF00, 0x0000FF, 0);
        ASSERT_NE(icon, nullptr);
        paint(icon);
        const std::string name = "icon" + std::to_string(bits) + ".bmp";
        // SDL_SaveBMP returns 0 on success. The file is named after its depth, icon24.bmp or
        // icon8.bmp.
        EXPECT_EQ(SDL_SaveBMP(icon, path(name).c_str()), 0);
        SDL_FreeSurface(icon);
    }

    static std::function<void(SDL_Surface*)> truecolour() {
        return [](SDL_Surface* icon) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const Rgb c = colourAt(x, y);
                    SDL_Rect pixel{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
                    // Each pixel is filled as a 1 x 1 rectangle with the colour mapped through the
                    // surface's format.
                    SDL_FillRect(icon, &pixel, SDL_MapRGB(icon->format, c.r, c.g, c.b));
                }
            }
        };
    }

    // Palette entry 10 + x + 3 y holds colourAt(x, y); the palette's order differs from the
    // pixel order, so that an index read as a colour would be noticed.
    static std::function<void(SDL_Surface*)> palette() {
        return [](SDL_Surface* icon) {
            SDL_Color colours[256] = {};
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    colours[10 + x + 3 * y] = sdlColour(colourAt(x, y));
                    // Indices are written straight into the pixel rows, stepping by pitch, since a
                    // row may be wider than 3 bytes. For example, (1, 1) gets index 10 + 1 + 3 =
                    // 14.
                    static_cast<Uint8*>(icon->pixels)[y * icon->pitch + x] =
                        static_cast<Uint8>(10 + x + 3 * y);
                }
            }
            // All 256 entries are set, and those not written above stay black.
            SDL_SetColors(icon, colours, 0, 256);
        };
    }

    void writeFile(const std::string& name, const std::string& content) {
        std::FILE* file = std::fopen(path(name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
    }
};

TEST_F(WindowIcon, KeyPositionChoosesTheTransparentColour) {
    struct Case {
        const char* file;
        int keyX;
        int keyY;
        std::optional<Rgb> key;
    };
    // Only positions inside the 3 x 2 icon yield a key, with x from 0 to 2 and y from 0 to 1, so
    // (3, 0) and (0, 2) lie just outside.
    const Case cases[] = {
        {"icon24.bmp", 0, 0, colourAt(0, 0)}, {"icon24.bmp", 2, 1, colourAt(2, 1)},
        {"icon8.bmp", 0, 0, colourAt(0, 0)},  {"icon8.bmp", 1, 1, colourAt(1, 1)},
        {"icon24.bmp", -1, 0, std::nullopt},  // -1 in either coordinate: no colour key
        {"icon24.bmp", 0, -1, std::nullopt},  {"icon24.bmp", -1, -1, std::nullopt},
        {"icon24.bmp", 3, 0, std::nullopt},  // outside the icon: not read, no colour key
        {"icon24.bmp", 0, 2, std::nullopt},   {"icon24.bmp", -2, 0, std::nullopt},
        {"icon24.bmp", 0, -7, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " key (" + std::to_string(c.keyX) + ", " +
                     std::to_string(c.keyY) + ")");
        iconsSeen.clear();
        // Each call must hand over exactly one icon of the file's full size, with no mask, whether
        // or not a key was set.
        zanpo::init::setWindowIcon(path(c.file).c_str(), c.keyX, c.keyY);
        ASSERT_EQ(iconsSeen.size(), 1U);
        EXPECT_EQ(iconsSeen[0].width, width);
        EXPECT_EQ(iconsSeen[0].height, height);
        EXPECT_FALSE(iconsSeen[0].maskGiven);
        EXPECT_EQ(iconsSeen[0].key, c.key);
    }
}

TEST_F(WindowIcon, NoIconWhenTheFileCannotBeReadOrLocked) {
    // A missing file and a file that is not a picture both fail in the loader. The third call
    // fails only at SDL_LockSurface, and still no icon is handed over.
    zanpo::init::setWindowIcon(path("missing.bmp").c_str(), 0, 0);
    zanpo::init::setWindowIcon(path("garbage.bmp").c_str(), 0, 0);
    failLock = true;
    zanpo::init::setWindowIcon(path("icon24.bmp").c_str(), 0, 0);
    EXPECT_THAT(iconsSeen, IsEmpty());
}

TEST_F(WindowIcon, SetCaptionHandsOverTheIconWithItsKey) {
    // The last two arguments are the key's x and y: (1, 0) picks colourAt(1, 0), which is (110,
    // 200, 10).
    zanpo::init::setCaption("ヌルベロ", path("icon24.bmp"), 1, 0);
    ASSERT_EQ(iconsSeen.size(), 1U);
    EXPECT_EQ(iconsSeen[0].key, colourAt(1, 0));
}

}  // namespace
