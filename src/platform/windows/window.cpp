// The SDL window's title, handle and fullscreen state on Windows.
#include "platform/platform.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include "platform/windows/wide.h"

namespace platform {
namespace {

HWND sdlWindow() {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    return SDL_GetWMInfo(&info) > 0 ? info.window : nullptr;
}

// The window as it was before it covered its monitor.
struct Windowed {
    bool saved = false;
    LONG_PTR style = 0;
    RECT rect{};
};
Windowed windowed;

}  // namespace

void setWindowTitle(const char* title) {
    if (title == nullptr) return;
    const std::string utf8 = sjisToUtf8(title);
    SDL_WM_SetCaption(utf8.c_str(), nullptr);
    // SDL's window class is an ANSI one, and SDL passes the title through the system's ANSI code
    // page, which cannot hold Japanese on most systems. The default window procedure's wide entry
    // stores the title as Unicode whatever the class.
    if (HWND window = sdlWindow(); window != nullptr) {
        const std::wstring wide = windows::widen(utf8, CP_UTF8);
        DefWindowProcW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    }
}

void setWindowIconPixels(std::int32_t /*width*/, std::int32_t /*height*/,
                         const std::vector<std::uint32_t>& /*argb*/) {
    // The taskbar and the title bar take the icon SDL sets from the game's picture, and the
    // program's own icon resource: nothing more to tell.
}

std::optional<WindowHandle> queryWindowInfo() {
    SDL_SysWMinfo info{};
    if (SDL_GetWMInfo(&info) == 0) return std::nullopt;
    return reinterpret_cast<WindowHandle>(info.window);
}

WindowHandle topLevelWindow() { return reinterpret_cast<WindowHandle>(sdlWindow()); }

void quitWhenWindowLost() {
    // A window of this process cannot be destroyed by another one; closing it is SDL's quit
    // event already.
}

std::uint32_t fullscreenWindowFlags() { return SDL_NOFRAME; }

std::optional<Rect> sizeSetByRequest(WindowHandle handle) {
    HWND window = reinterpret_cast<HWND>(handle);
    RECT client{};
    if (window == nullptr || !GetClientRect(window, &client)) return std::nullopt;
    return Rect{0, 0, client.right - client.left, client.bottom - client.top};
}

bool requestFullscreen(WindowHandle handle, bool on) {
    HWND window = reinterpret_cast<HWND>(handle);
    if (window == nullptr || !IsWindow(window)) return false;
    if (on) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
            return false;
        }
        windowed.saved = true;
        windowed.style = GetWindowLongPtrW(window, GWL_STYLE);
        GetWindowRect(window, &windowed.rect);
        SetWindowLongPtrW(window, GWL_STYLE, (windowed.style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
        const RECT& area = monitor.rcMonitor;
        SetWindowPos(window, HWND_TOP, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        return true;
    }
    if (windowed.saved) {
        windowed.saved = false;
        SetWindowLongPtrW(window, GWL_STYLE, windowed.style);
        const RECT& area = windowed.rect;
        SetWindowPos(window, HWND_NOTOPMOST, area.left, area.top, area.right - area.left,
                     area.bottom - area.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    }
    return true;
}

}  // namespace platform
