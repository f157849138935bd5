// The media layer: SDL and its companions, the window's caption, icon and handle.
#include "zanpo/init/init.h"

#include "jcode/jcode.h"
#include "platform/platform.h"
#include "zanpo/error/error.h"
#include "zanpo/image/image.h"
#include "zanpo/init/internal.h"
#include "zanpo/vars/vars.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>

#include <span>
#include <string>
#include <vector>

namespace zanpo::init {
namespace {

constexpr Uint32 mediaSubsystems =
    SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;  // 0x231
static_assert(mediaSubsystems == 0x231);

bool inside(const SDL_Surface& surface, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < surface.w && y < surface.h;
}

// The icon's pixels as 0xAARRGGBB, row by row, pixels of the colour key (if the icon has one)
// fully transparent, all others opaque. The surface is locked by the caller.
std::vector<std::uint32_t> argbPixels(const SDL_Surface& icon) {
    const bool keyed = (icon.flags & SDL_SRCCOLORKEY) != 0;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(icon.w) * static_cast<std::size_t>(icon.h));
    for (int y = 0; y < icon.h; ++y) {
        for (int x = 0; x < icon.w; ++x) {
            const Uint32 value = image::getPixel(&icon, x, y);
            if (keyed && value == icon.format->colorkey) {
                pixels.push_back(0);
                continue;
            }
            Uint8 r = 0;
            Uint8 g = 0;
            Uint8 b = 0;
            SDL_GetRGB(value, icon.format, &r, &g, &b);
            pixels.push_back(0xFF000000U | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b);
        }
    }
    return pixels;
}

}  // namespace

void initMedia() {
    if (SDL_Init(mediaSubsystems) < 0) throw Error("SDL init failed");
    rememberDesktopSize();
    if (TTF_Init() < 0) throw Error("TTF init failed");
    Mix_OpenAudio(22050, AUDIO_S16MSB, 2, 4096);  // no device is fine: the game plays silently
    if (SDLNet_Init() < 0) throw Error("SDL_net init failed");
}

bool audioOpen() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

void setCaption(std::string_view caption, std::string_view iconPath, std::int32_t keyX,
                std::int32_t keyY) {
    if (!caption.empty()) {
        const std::string title = jcode::utf8_to_sjis(caption);
        platform::setWindowTitle(title.c_str());
    }
    if (!iconPath.empty()) {
        const std::string path(iconPath);
        setWindowIcon(path.c_str(), keyX, keyY);
    }
    // On X11 this query only reaches SDL's inner window, and not before the video mode is set;
    // setVideoMode fetches the top-level window once it exists.
    if (const auto handle = platform::queryWindowInfo()) vars::windowHandle = *handle;
}

void setWindowIcon(const char* path, std::int32_t keyX, std::int32_t keyY) {
    // SDL_WM_SetIcon copies the picture, so the surface is freed here.
    const image::UniqueSurface icon(IMG_Load(path));
    if (!icon) return;
    const bool keyed = keyX != -1 && keyY != -1 && inside(*icon, keyX, keyY);
    if (SDL_LockSurface(icon.get()) != 0) {
        if (keyed) return;
    } else {
        if (keyed) {
            SDL_SetColorKey(icon.get(), SDL_SRCCOLORKEY, image::getPixel(icon.get(), keyX, keyY));
        }
        platform::setWindowIconPixels(icon->w, icon->h, argbPixels(*icon));
        SDL_UnlockSurface(icon.get());
    }
    SDL_WM_SetIcon(icon.get(), nullptr);
}

bool closeRequested() {
    SDL_PumpEvents();
    SDL_Event quit;
    return SDL_PeepEvents(&quit, 1, SDL_PEEKEVENT, SDL_QUITMASK) > 0;
}

platform::BoxWatch keepWindowAlive() {
    SDL_PumpEvents();  // SDL repaints exposed parts of the window as it reads them
    bool reactivated = false;
    SDL_Event events[16];
    int count = 0;
    while ((count = SDL_PeepEvents(events, 16, SDL_GETEVENT, SDL_ALLEVENTS & ~SDL_QUITMASK)) > 0) {
        for (const SDL_Event& event : std::span(events, static_cast<std::size_t>(count))) {
            if (handleWindowEvent(event)) continue;
            reactivated = reactivated || (event.type == SDL_ACTIVEEVENT && event.active.gain != 0);
        }
    }
    if (closeRequested()) return platform::BoxWatch::close;
    if (reactivated) {
        SDL_Event expose{};
        expose.type = SDL_VIDEOEXPOSE;
        handleWindowEvent(expose);
    }
    return platform::BoxWatch::keepOpen;
}

void quitMedia() {
    presentNow();
    TTF_Quit();
    Mix_HaltMusic();
    Mix_CloseAudio();
    SDLNet_Quit();
    SDL_Quit();
    vars::windowHandle = 0;
    forgetPresentation();
    platform::setBoxIdleHook(nullptr);
}

}  // namespace zanpo::init
