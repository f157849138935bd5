// The game's picture in a window of any size: whole-number scaling, black around, fullscreen, paced
// painting.
#include "zanpo/init/init.h"

#include "platform/platform.h"
#include "zanpo/error/error.h"
#include "zanpo/image/image.h"
#include "zanpo/init/internal.h"
#include "zanpo/vars/vars.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace zanpo::init {
namespace {

// The shortest time between two paintings of the window: one refresh of a 60 Hz display.
constexpr Uint32 refreshInterval = 16;  // ms

struct Presentation {
    SDL_Surface* window = nullptr;  // SDL's screen; SDL replaces it at every video mode
    image::UniqueSurface picture;   // what the game draws; never changes size
    scale::Placement placement;     // the picture in the window
    bool fullscreen = false;
    bool byWindowManager = false;     // fullscreen as the window manager's state, not SDL's mode
    scale::Size windowed;             // the window's size before it went fullscreen
    bool stale = true;                // the whole window needs painting (a new screen)
    std::vector<std::uint8_t> shown;  // the picture's bytes as last painted
    bool waiting = false;             // the picture last handed to present is not painted yet
    Uint32 paintedAt = 0;             // SDL ticks of the last painting
    double owedMicroseconds = 0;      // painting time beyond scale 1's, not yet taken off a pause
};

Presentation& presentation() {
    static Presentation p;
    return p;
}

std::optional<scale::Size>& desktop() {
    static std::optional<scale::Size> size;
    return size;
}

scale::Size sizeOf(const SDL_Surface& surface) { return {surface.w, surface.h}; }

scale::Pixels pixelsOf(SDL_Surface& surface) {
    return {static_cast<std::uint8_t*>(surface.pixels), surface.w, surface.h, surface.pitch,
            surface.format->BytesPerPixel};
}

// Message boxes are placed beside the speaker in the picture, wherever it lies in the window.
void tellBoxesWhereThePictureIs(const Presentation& p) {
    platform::setPicturePlacement({p.placement.x, p.placement.y, p.picture->w * p.placement.scale,
                                   p.picture->h * p.placement.scale},
                                  p.placement.scale);
}

// A new screen of the given size; the picture is placed anew and the whole window repainted at
// the next painting.
void openScreen(scale::Size size, Uint32 flags) {
    Presentation& p = presentation();
    p.window = SDL_SetVideoMode(size.width, size.height, 0, flags);
    if (p.window == nullptr) throw Error("SDL_SetVideoMode failed");
    if (p.picture) {
        const SDL_Palette* palette = p.picture->format->palette;
        if (palette != nullptr && p.window->format->palette != nullptr) {
            SDL_SetPalette(p.window, SDL_LOGPAL | SDL_PHYSPAL, palette->colors, 0,
                           palette->ncolors);
        }
        p.placement = scale::centre(sizeOf(*p.window), sizeOf(*p.picture));
        tellBoxesWhereThePictureIs(p);
    }
    p.stale = true;
}

// The picture's bytes, rows with their padding, as they lie in memory.
std::size_t pictureBytes(const SDL_Surface& picture) {
    return static_cast<std::size_t>(picture.pitch) * static_cast<std::size_t>(picture.h);
}

bool onScreen(const Presentation& p) {
    return !p.stale && p.shown.size() == pictureBytes(*p.picture) &&
           std::memcmp(p.shown.data(), p.picture->pixels, p.shown.size()) == 0;
}

// Paints the picture into the window: the black surround too after a new screen, otherwise only
// the picture's own rectangle.
void paint(Presentation& p) {
    const auto start = std::chrono::steady_clock::now();
    SDL_Surface& window = *p.window;
    SDL_Surface& picture = *p.picture;
    const scale::Rect covered = scale::coveredRect(sizeOf(window), sizeOf(picture), p.placement);
    SDL_Surface* const locked = SDL_MUSTLOCK(p.window) ? p.window : nullptr;
    if (locked != nullptr && SDL_LockSurface(locked) != 0) return;
    const scale::Pixels target = pixelsOf(window);
    if (p.stale) scale::fillOutside(target, covered, SDL_MapRGB(window.format, 0, 0, 0));
    scale::scalePicture({static_cast<const std::uint8_t*>(picture.pixels), picture.w, picture.h,
                         picture.pitch, picture.format->BytesPerPixel},
                        target, p.placement);
    if (locked != nullptr) SDL_UnlockSurface(locked);
    const int pictureArea = picture.w * picture.h;
    int paintedArea = covered.width * covered.height;
    if (p.stale) {
        paintedArea = window.w * window.h;
        SDL_UpdateRect(&window, 0, 0, 0, 0);
    } else {
        SDL_UpdateRect(&window, covered.x, covered.y, static_cast<Uint32>(covered.width),
                       static_cast<Uint32>(covered.height));
    }
    const auto* bytes = static_cast<const std::uint8_t*>(picture.pixels);
    p.shown.assign(bytes, bytes + pictureBytes(picture));
    p.paintedAt = SDL_GetTicks();
    p.stale = false;
    p.waiting = false;

    // Painting costs about its area: what it took beyond the picture's own area is owed.
    if (paintedArea > pictureArea) {
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        p.owedMicroseconds += took.count() * (1.0 - static_cast<double>(pictureArea) / paintedArea);
    }
}

}  // namespace

void rememberDesktopSize() {
    desktop().reset();
    if (const SDL_VideoInfo* info = SDL_GetVideoInfo();
        info != nullptr && info->current_w > 0 && info->current_h > 0) {
        desktop() = scale::Size{info->current_w, info->current_h};
    }
}

std::optional<scale::Size> desktopSize() { return desktop(); }

SDL_Surface* setVideoMode(std::int32_t width, std::int32_t height, int scale) {
    Presentation& p = presentation();
    p = Presentation{};
    const int k = std::clamp(scale, 1, scale::maxScale);
    openScreen({width * k, height * k}, SDL_RESIZABLE);
    p.windowed = sizeOf(*p.window);

    const SDL_PixelFormat& format = *p.window->format;
    p.picture.reset(SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, format.BitsPerPixel,
                                         format.Rmask, format.Gmask, format.Bmask, format.Amask));
    if (!p.picture) throw Error("SDL_SetVideoMode failed");
    if (format.palette != nullptr && p.picture->format->palette != nullptr) {
        SDL_SetPalette(p.picture.get(), SDL_LOGPAL, format.palette->colors, 0,
                       format.palette->ncolors);
    }
    p.placement = scale::centre(sizeOf(*p.window), sizeOf(*p.picture));
    tellBoxesWhereThePictureIs(p);

    if (const platform::WindowHandle window = platform::topLevelWindow(); window != 0) {
        vars::windowHandle = window;
    }
    platform::quitWhenWindowLost();
    platform::setBoxIdleHook(keepWindowAlive);
    return p.picture.get();
}

void present(SDL_Surface* picture) {
    Presentation& p = presentation();
    if (picture == nullptr || picture != p.picture.get() || p.window == nullptr) return;
    if (onScreen(p)) {
        p.waiting = false;
        return;
    }
    if (!p.stale && SDL_GetTicks() - p.paintedAt < refreshInterval) {
        p.waiting = true;
        return;
    }
    paint(p);
}

void presentAgain(SDL_Surface* picture) {
    const Presentation& p = presentation();
    if (picture == p.picture.get() && !p.stale && !p.waiting) return;
    present(picture);
}

void pauseAfterFrame(Uint32 ms) {
    Presentation& p = presentation();
    const auto owed = static_cast<Uint32>(p.owedMicroseconds / 1000.0);  // whole ms
    const Uint32 taken = std::min(owed, ms);
    p.owedMicroseconds -= taken * 1000.0;
    SDL_Delay(ms - taken);
}

void presentNow() {
    Presentation& p = presentation();
    if (!p.picture || p.window == nullptr || onScreen(p)) return;
    paint(p);
}

bool handleWindowEvent(const SDL_Event& event) {
    Presentation& p = presentation();
    if (!p.picture || p.window == nullptr) return false;
    if (event.type == SDL_VIDEORESIZE) {
        Uint32 flags = SDL_RESIZABLE;
        if (p.fullscreen) {
            flags = p.byWindowManager ? platform::fullscreenWindowFlags() : SDL_FULLSCREEN;
        }
        openScreen({event.resize.w, event.resize.h}, flags);
        paint(p);
        return true;
    }
    if (event.type == SDL_VIDEOEXPOSE) {
        p.stale = true;
        paint(p);
        return true;
    }
    return false;
}

namespace {

// After the window system has given the window its new size itself (platform::sizeSetByRequest):
// a screen of that size, opened now rather than from SDL's resize events, which may carry a stale
// size (under Wine, the window manager's answer to the old frame, 320 x 240, can come after the
// monitor's size, and SDL keeps only the newest) and stop for a screen that is not resizable.
// Sizes still queued were reported for the window before this screen (the monitor's, after two
// quick presses): they are dropped.
void openAtSizeSetByRequest(platform::WindowHandle window, Uint32 flags) {
    const std::optional<platform::Rect> area = platform::sizeSetByRequest(window);
    if (!area || area->empty()) return;
    openScreen({area->width, area->height}, flags);
    SDL_Event stale[8];
    while (SDL_PeepEvents(stale, 8, SDL_GETEVENT, SDL_VIDEORESIZEMASK) > 0) {}
    paint(presentation());
}

}  // namespace

void toggleFullscreen() {
    Presentation& p = presentation();
    if (!p.picture || p.window == nullptr) return;
    const platform::WindowHandle window = platform::topLevelWindow();
    if (!p.fullscreen) {
        p.windowed = sizeOf(*p.window);
        p.fullscreen = true;
        p.byWindowManager = window != 0 && platform::requestFullscreen(window, true);
        if (p.byWindowManager) {
            openAtSizeSetByRequest(window, platform::fullscreenWindowFlags());
            return;
        }
        openScreen(desktop().value_or(p.windowed), SDL_FULLSCREEN);
        paint(p);
        return;
    }
    p.fullscreen = false;
    if (p.byWindowManager) {
        // The window system gives the window its old size back.
        platform::requestFullscreen(window, false);
        openAtSizeSetByRequest(window, SDL_RESIZABLE);
        return;
    }
    openScreen(p.windowed, SDL_RESIZABLE);
    paint(p);
}

bool fullscreen() { return presentation().fullscreen; }

scale::Placement picturePlacement() { return presentation().placement; }

void forgetPresentation() { presentation() = Presentation{}; }

}  // namespace zanpo::init
