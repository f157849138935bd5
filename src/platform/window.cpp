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

namespace {

Window watchedWindow = 0;  // the top-level window whose loss quits the game

// SDL's event filter: lets every event through but the window-system ones, which the game does
// not read; the destruction of the watched window becomes a quit event.
int filterWindowLoss(const SDL_Event* event) {
    if (event->type != SDL_SYSWMEVENT) return 1;
    const XEvent& xevent = event->syswm.msg->event.xevent;
    if (xevent.type == DestroyNotify && xevent.xdestroywindow.window == watchedWindow) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    return 0;
}

}  // namespace

void quitWhenWindowLost() {
    watchedWindow = static_cast<Window>(topLevelWindow());
    if (watchedWindow == 0) return;
    SDL_SetEventFilter(filterWindowLoss);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

WindowHandle topLevelWindow() {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return 0;
    return static_cast<WindowHandle>(info.info.x11.wmwindow);
}

}  // namespace platform
