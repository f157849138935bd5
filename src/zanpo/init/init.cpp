// The media layer: SDL and its companions, the window's caption, icon and handle.
#include "zanpo/init/init.h"

#include "platform/platform.h"
#include "jcode/jcode.h"
#include "zanpo/error/error.h"
#include "zanpo/init/internal.h"
#include "zanpo/image/image.h"
#include "zanpo/vars/vars.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_net.h>
#include <SDL/SDL_ttf.h>

#include <string>

namespace zanpo::init {
namespace {

constexpr Uint32 mediaSubsystems =
    SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;  // 0x231
static_assert(mediaSubsystems == 0x231);

bool inside(const SDL_Surface& surface, std::int32_t x, std::int32_t y) {
    return x >= 0 && y >= 0 && x < surface.w && y < surface.h;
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
    if (keyX != -1 && keyY != -1 && inside(*icon, keyX, keyY)) {
        if (SDL_LockSurface(icon.get()) != 0) return;
        const Uint32 key = image::getPixel(icon.get(), keyX, keyY);
        SDL_SetColorKey(icon.get(), SDL_SRCCOLORKEY, key);
        SDL_UnlockSurface(icon.get());
    }
    SDL_WM_SetIcon(icon.get(), nullptr);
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
}

}  // namespace zanpo::init
