// The game's "window" on a web page: the page's title, the canvas as the window, the page's
// fullscreen mode.
#include "platform/platform.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

// The page's side, in platform.js.
extern "C" {
void web_set_title(const char* utf8);
// Switches the page's fullscreen by the page's own state (the player may have left it by the
// browser's means, or entered it during a box, without the game); on is the game's guess. 0 when
// the browser has no fullscreen mode for the page.
int web_request_fullscreen(int on);
}

namespace platform {
namespace {

// The canvas's handle: there is one window, and it exists once the video mode is set.
constexpr WindowHandle canvasHandle = 1;

}  // namespace

void setWindowTitle(const char* title) {
    if (title == nullptr) return;
    web_set_title(sjisToUtf8(title).c_str());
}

// The page's icon is a file of the page (its <link rel="icon">), not set at run time.
void setWindowIconPixels(std::int32_t /*width*/, std::int32_t /*height*/,
                         const std::vector<std::uint32_t>& /*argb*/) {}

std::optional<WindowHandle> queryWindowInfo() {
    SDL_SysWMinfo info{};
    if (SDL_GetWMInfo(&info) <= 0) return std::nullopt;  // the web driver has no such record
    return WindowHandle{0};
}

// The page outlives the canvas: there is no window for another program to destroy.
void quitWhenWindowLost() {}

WindowHandle topLevelWindow() { return SDL_GetVideoSurface() != nullptr ? canvasHandle : 0; }

// The canvas keeps its size over the whole screen (the page scales it), so no resize comes; were
// one to come, the screen stays an ordinary one.
std::uint32_t fullscreenWindowFlags() { return SDL_RESIZABLE; }

std::optional<Rect> sizeSetByRequest(WindowHandle /*window*/) { return std::nullopt; }

bool requestFullscreen(WindowHandle window, bool on) {
    if (window != canvasHandle) return false;
    return web_request_fullscreen(on ? 1 : 0) != 0;
}

}  // namespace platform
