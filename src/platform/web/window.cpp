// The game's "window" on a web page: the page's title, the canvas as the window, the page's
// fullscreen mode.
#include "platform/platform.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <emscripten.h>

namespace platform {
namespace {

// The canvas's handle: there is one window, and it exists once the video mode is set.
constexpr WindowHandle canvasHandle = 1;

EM_JS(void, web_set_title, (const char* utf8), { document.title = UTF8ToString(utf8); });

// Asks the page to show the game over the whole screen (on) or as before; false when the browser
// has no fullscreen mode for the page.
EM_JS(int, web_request_fullscreen, (int on), {
    if (!document.fullscreenEnabled) return 0;
    var stage = Module.fullscreenElement || Module.canvas;
    if (on) {
        if (!document.fullscreenElement) stage.requestFullscreen().catch(function() {});
    } else if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
    }
    return 1;
});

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
