// Tests of the picture in the window under SDL's dummy video driver (8 bits per pixel with a
// palette): scale, letterbox, pacing, resize, fullscreen.
//
// The test links with --wrap for SDL_SetVideoMode, SDL_UpdateRect, SDL_GetTicks, SDL_GetVideoInfo
// and SDL_Delay: the screens asked for, the paintings and the pauses are logged (pauses are not
// slept), the clock is the test's, and the driver reports a desktop of the test's choosing.
#include "dialog_recorder.h"
#include "zanpo/dialog/dialog.h"
#include "zanpo/init/init.h"

#include <SDL/SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using zanpo::scale::Placement;

std::vector<std::string> screens;          // "W H FLAGS" of every SDL_SetVideoMode
std::vector<std::string> paints;           // "X Y W H" of every SDL_UpdateRect
Uint32 now = 1000;                         // SDL_GetTicks, in ms
std::optional<SDL_VideoInfo> desktopInfo;  // what SDL_GetVideoInfo reports before the first screen
std::vector<Uint32> pauses;                // every SDL_Delay, in ms

std::string hex(Uint32 value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

}  // namespace

extern "C" {
SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);
void __real_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h);
const SDL_VideoInfo* __real_SDL_GetVideoInfo();

SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    screens.push_back(std::to_string(width) + " " + std::to_string(height) + " " + hex(flags));
    return __real_SDL_SetVideoMode(width, height, bpp, flags);
}
void __wrap_SDL_UpdateRect(SDL_Surface* screen, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    paints.push_back(std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                     std::to_string(h));
    __real_SDL_UpdateRect(screen, x, y, w, h);
}
Uint32 __wrap_SDL_GetTicks() { return now; }
void __wrap_SDL_Delay(Uint32 ms) { pauses.push_back(ms); }
const SDL_VideoInfo* __wrap_SDL_GetVideoInfo() {
    if (desktopInfo && SDL_GetVideoSurface() == nullptr) return &*desktopInfo;
    return __real_SDL_GetVideoInfo();
}
}

namespace {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

Rgb colourAt(SDL_Surface* surface, int x, int y) {
    const Uint8 index = static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x];
    const SDL_Color& c = surface->format->palette->colors[index];
    return {c.r, c.g, c.b};
}

// Palette indices that differ from each neighbour's, from dark to light.
void paintPattern(SDL_Surface* picture, int seed) {
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            static_cast<Uint8*>(picture->pixels)[y * picture->pitch + x] =
                static_cast<Uint8>((x * 7 + y * 13 + seed) % 251 + 1);
        }
    }
}

// Every window pixel: the colour of the picture pixel whose block it lies in, or black.
void expectShown(SDL_Surface* picture, Placement at) {
    SDL_Surface* window = SDL_GetVideoSurface();
    ASSERT_NE(window, nullptr);
    int wrong = 0;
    for (int y = 0; y < window->h && wrong < 5; ++y) {
        for (int x = 0; x < window->w && wrong < 5; ++x) {
            const int dx = x - at.x;
            const int dy = y - at.y;
            const bool inside =
                dx >= 0 && dy >= 0 && dx < picture->w * at.scale && dy < picture->h * at.scale;
            const Rgb expected = inside ? colourAt(picture, dx / at.scale, dy / at.scale) : Rgb{};
            if (colourAt(window, x, y) != expected) {
                ADD_FAILURE() << "window pixel (" << x << ", " << y << ") shows the wrong colour"
                              << (inside ? "" : " (outside the picture: black expected)");
                ++wrong;
            }
        }
    }
}

SDL_Event resizeTo(int width, int height) {
    SDL_Event event{};
    event.type = SDL_VIDEORESIZE;
    event.resize.w = width;
    event.resize.h = height;
    return event;
}

class Presentation : public testing::Test {
protected:
    void SetUp() override {
        screens.clear();
        paints.clear();
        pauses.clear();
        now = 1000;
        desktopInfo.reset();
        dialog_recorder::clear();
    }
    void TearDown() override {
        zanpo::init::quitMedia();
        desktopInfo.reset();
    }

    // The media started with a desktop of the given size (none: the driver does not tell).
    SDL_Surface* open(int scale, std::optional<zanpo::scale::Size> desktop = std::nullopt) {
        desktopInfo.reset();
        if (desktop) {
            desktopInfo = SDL_VideoInfo{};
            desktopInfo->current_w = desktop->width;
            desktopInfo->current_h = desktop->height;
        }
        zanpo::init::initMedia();
        SDL_Surface* picture = zanpo::init::setVideoMode(320, 240, scale);
        screens.clear();
        return picture;
    }
};

TEST_F(Presentation, DesktopSizeIsTheDriversBeforeTheFirstScreen) {
    open(1, zanpo::scale::Size{2560, 1440});
    EXPECT_EQ(zanpo::init::desktopSize(), (zanpo::scale::Size{2560, 1440}));
    zanpo::init::quitMedia();
    open(1);
    EXPECT_EQ(zanpo::init::desktopSize(), std::nullopt) << "the dummy driver does not tell";
}

TEST_F(Presentation, WindowOpensAtTheScaleAroundAPictureOfItsOwn) {
    zanpo::init::initMedia();
    SDL_Surface* picture = zanpo::init::setVideoMode(320, 240, 3);
    EXPECT_THAT(screens, ElementsAre("960 720 0x10")) << "resizable, in the display's depth";
    ASSERT_NE(picture, nullptr);
    SDL_Surface* window = SDL_GetVideoSurface();
    EXPECT_NE(picture, window);
    EXPECT_EQ(picture->w, 320);
    EXPECT_EQ(picture->h, 240);
    EXPECT_EQ(picture->format->BitsPerPixel, window->format->BitsPerPixel);
    ASSERT_NE(picture->format->palette, nullptr);
    for (int i = 0; i < 256; ++i) {
        const SDL_Color& a = picture->format->palette->colors[i];
        const SDL_Color& b = window->format->palette->colors[i];
        ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "palette entry " << i;
    }
    EXPECT_EQ(zanpo::init::picturePlacement(), (Placement{0, 0, 3}));
}

TEST_F(Presentation, ScaleOneShowsThePictureByteForByte) {
    SDL_Surface* picture = open(1);
    paintPattern(picture, 0);
    zanpo::init::present(picture);
    SDL_Surface* window = SDL_GetVideoSurface();
    ASSERT_EQ(window->w, 320);
    for (int y = 0; y < 240; ++y) {
        ASSERT_EQ(std::memcmp(static_cast<Uint8*>(window->pixels) + y * window->pitch,
                              static_cast<Uint8*>(picture->pixels) + y * picture->pitch, 320),
                  0)
            << "row " << y;
    }
    EXPECT_THAT(paints, ElementsAre("0 0 0 0"));
}

TEST_F(Presentation, EveryPictureIsShownAsBlocksAtTheScale) {
    for (const int scale : {2, 3, 4}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        SDL_Surface* picture = open(scale);
        paintPattern(picture, scale);
        zanpo::init::present(picture);
        expectShown(picture, {0, 0, scale});
        zanpo::init::quitMedia();
    }
}

TEST_F(Presentation, UnchangedPictureIsNotPaintedAgain) {
    SDL_Surface* picture = open(2);
    paintPattern(picture, 1);
    zanpo::init::present(picture);
    now += 100;
    zanpo::init::present(picture);
    zanpo::init::presentNow();
    EXPECT_THAT(paints, ElementsAre("0 0 0 0")) << "the first painting is the whole window";

    // A change: only the picture's rectangle is painted.
    static_cast<Uint8*>(picture->pixels)[0] ^= 1;
    zanpo::init::present(picture);
    EXPECT_THAT(paints, ElementsAre("0 0 0 0", "0 0 640 480"));
    expectShown(picture, {0, 0, 2});
}

TEST_F(Presentation, PictureHandedAgainIsPaintedOnlyWhileItWaits) {
    SDL_Surface* picture = open(2);
    paintPattern(picture, 1);
    zanpo::init::present(picture);
    now += 100;
    paints.clear();
    // The caller vouches that the picture is unchanged: it is not even compared. (A byte changed
    // behind presentAgain's back shows that; it is put back before anything is painted.)
    static_cast<Uint8*>(picture->pixels)[0] ^= 1;
    zanpo::init::presentAgain(picture);
    static_cast<Uint8*>(picture->pixels)[0] ^= 1;
    EXPECT_THAT(paints, IsEmpty()) << "the window shows it already";

    // A change held back within a refresh is painted by the first presentAgain a refresh later.
    paintPattern(picture, 2);
    zanpo::init::present(picture);  // at 1100: painted
    paintPattern(picture, 3);
    now = 1105;
    zanpo::init::present(picture);  // held back
    now = 1110;
    zanpo::init::presentAgain(picture);
    EXPECT_EQ(paints.size(), 1U) << "still within the refresh";
    now = 1116;
    zanpo::init::presentAgain(picture);
    EXPECT_EQ(paints.size(), 2U);
    expectShown(picture, {0, 0, 2});
    now = 1200;
    zanpo::init::presentAgain(picture);
    EXPECT_EQ(paints.size(), 2U) << "painted once";

    // A new window size repaints at once; handed again, the picture costs nothing more.
    zanpo::init::handleWindowEvent(resizeTo(700, 500));
    ASSERT_EQ(paints.size(), 3U);
    now = 1300;
    zanpo::init::presentAgain(picture);
    EXPECT_EQ(paints.size(), 3U);
    expectShown(picture, zanpo::init::picturePlacement());
}

TEST_F(Presentation, AtScaleOneThePauseAfterAFrameIsTheGamesOwn) {
    SDL_Surface* picture = open(1);
    for (int frame = 0; frame < 200; ++frame) {
        paintPattern(picture, frame);
        now += 17;
        zanpo::init::present(picture);
        zanpo::init::pauseAfterFrame(5);
    }
    ASSERT_EQ(paints.size(), 200U) << "every frame painted";
    EXPECT_EQ(pauses, std::vector<Uint32>(200, 5))
        << "nothing taken off: painting cost what it always did";
}

TEST_F(Presentation, ChangeWithinARefreshWaitsForALaterPresent) {
    SDL_Surface* picture = open(2);
    paintPattern(picture, 1);
    zanpo::init::present(picture);  // painted at 1000
    paints.clear();

    paintPattern(picture, 2);
    now = 1010;
    zanpo::init::present(picture);
    EXPECT_THAT(paints, IsEmpty()) << "10 ms after the last painting";
    now = 1016;
    zanpo::init::present(picture);
    EXPECT_THAT(paints, ElementsAre("0 0 640 480")) << "one refresh later";
    expectShown(picture, {0, 0, 2});

    // The game stops drawing new frames right after a held-back one: the next present shows it.
    paintPattern(picture, 3);
    now = 1020;
    zanpo::init::present(picture);
    now = 1040;
    zanpo::init::present(picture);
    EXPECT_EQ(paints.size(), 2U);
    expectShown(picture, {0, 0, 2});
}

TEST_F(Presentation, BoxOpensOverTheLatestPicture) {
    SDL_Surface* picture = open(2);
    paintPattern(picture, 1);
    zanpo::init::present(picture);
    paintPattern(picture, 2);
    now += 1;
    zanpo::init::present(picture);  // held back: too soon
    bool checked = false;
    dialog_recorder::onBox([&](const dialog_recorder::Box&) {
        expectShown(picture, {0, 0, 2});
        checked = true;
    });
    zanpo::dialog::showDialog("a line", "a caption", 0);
    EXPECT_TRUE(checked);
}

TEST_F(Presentation, ResizedWindowShowsTheLargestScaleCentredOnBlack) {
    struct Case {
        int width, height;
        Placement placement;
    };
    const Case cases[] = {
        {1001, 723, {20, 1, 3}},
        {700, 500, {30, 10, 2}},
        {300, 200, {-10, -20, 1}},  // smaller than the picture: its middle
    };
    SDL_Surface* picture = open(2);
    paintPattern(picture, 4);
    zanpo::init::present(picture);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screens.clear();
        paints.clear();
        EXPECT_TRUE(zanpo::init::handleWindowEvent(resizeTo(c.width, c.height)));
        EXPECT_THAT(screens, ElementsAre(std::to_string(c.width) + " " + std::to_string(c.height) +
                                         " 0x10"));
        EXPECT_EQ(zanpo::init::picturePlacement(), c.placement);
        EXPECT_THAT(paints, ElementsAre("0 0 0 0")) << "repainted at once, black around";
        expectShown(picture, c.placement);
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(zanpo::init::handleWindowEvent(key)) << "not the window's";
}

TEST_F(Presentation, FullscreenWithoutAWindowManagerCoversTheDesktopAndComesBack) {
    SDL_Surface* picture = open(2, zanpo::scale::Size{1920, 1080});
    paintPattern(picture, 5);
    zanpo::init::present(picture);
    ASSERT_FALSE(zanpo::init::fullscreen());

    zanpo::init::toggleFullscreen();
    EXPECT_TRUE(zanpo::init::fullscreen());
    EXPECT_THAT(screens, ElementsAre("1920 1080 0x80000000"))
        << "the desktop's own size: no mode switch";
    EXPECT_EQ(zanpo::init::picturePlacement(), (Placement{320, 60, 4}));
    expectShown(picture, {320, 60, 4});

    zanpo::init::toggleFullscreen();
    EXPECT_FALSE(zanpo::init::fullscreen());
    EXPECT_THAT(screens, ElementsAre("1920 1080 0x80000000", "640 480 0x10"));
    EXPECT_EQ(zanpo::init::picturePlacement(), (Placement{0, 0, 2}));
    expectShown(picture, {0, 0, 2});
}

}  // namespace
