// The SDL window's title and its native handle on X11.
#include "platform/platform.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

namespace platform {

void setWindowTitle(const char* title) {
    if (title == nullptr) return;
    const std::string utf8 = sjisToUtf8(title);
    SDL_WM_SetCaption(utf8.c_str(), nullptr);
}

std::optional<WindowHandle> queryWindowInfo() {
    SDL_SysWMinfo info{};
    if (SDL_GetWMInfo(&info) == 0) return std::nullopt;
    return static_cast<WindowHandle>(info.info.x11.window);
}

WindowHandle topLevelWindow() {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<WindowHandle>(info.info.x11.wmwindow);
}

}  // namespace platform
