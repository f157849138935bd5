// The SDL window's title, icon properties, native handle and fullscreen state on X11.
#include "platform/platform.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// SDL's X11 connection and its managed top-level window, for the calls of `use`, made under
// SDL's own lock of the connection. Does nothing without an X11 window.
template <typename Use>
void withTopLevelWindow(Use use) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return;
    const auto& x11 = info.info.x11;
    if (x11.display == nullptr || x11.wmwindow == 0) return;
    x11.lock_func();
    use(x11.display, x11.wmwindow);
    XFlush(x11.display);
    x11.unlock_func();
}

void writeTitle(Display* display, Window window, const std::string& title) {
    char* list[] = {const_cast<char*>(title.c_str())};
    XTextProperty property{};
    // Success (0) only when every character has a compound-text encoding; otherwise WM_NAME
    // keeps what SDL wrote.
    if (Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &property) != Success) {
        return;
    }
    XSetWMName(display, window, &property);
    XFree(property.value);
}

void writeIcon(Display* display, Window window, const std::vector<long>& icon) {
    const Atom netWmIcon = XInternAtom(display, "_NET_WM_ICON", False);
    if (icon.empty()) {
        XDeleteProperty(display, window, netWmIcon);
        return;
    }
    XChangeProperty(display, window, netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()),
                    static_cast<int>(icon.size()));
}

// The first 32-bit items of a window property of the given type, or none.
std::vector<unsigned long> windowProperty(Display* display, Window window, Atom property,
                                          Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        actualType == type && format == 32 && data != nullptr) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);  // format 32: longs
        items.assign(values, values + count);
    }
    if (data != nullptr) XFree(data);
    return items;
}

int ignoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// Whether a window manager runs that announces the fullscreen state: its check window names
// itself, and the root's list of supported hints holds the state.
bool fullscreenSupported(Display* display, Window root) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const std::vector<unsigned long> owner = windowProperty(display, root, check, XA_WINDOW);
    if (owner.empty() || windowProperty(display, owner[0], check, XA_WINDOW) != owner) {
        return false;
    }
    const Atom wanted = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    for (const unsigned long hint :
         windowProperty(display, root, XInternAtom(display, "_NET_SUPPORTED", False), XA_ATOM)) {
        if (hint == wanted) return true;
    }
    return false;
}

}  // namespace

void setWindowTitle(const char* title) {
    if (title == nullptr) return;
    const std::string utf8 = sjisToUtf8(title);
    SDL_WM_SetCaption(utf8.c_str(), nullptr);
    withTopLevelWindow(
        [&utf8](Display* display, Window window) { writeTitle(display, window, utf8); });
}

void setWindowIconPixels(std::int32_t width, std::int32_t height,
                         const std::vector<std::uint32_t>& argb) {
    // 32-bit properties go to the client library as one long per value: width, height, pixels.
    std::vector<long> icon;
    const std::size_t count =
        width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                                : 0;
    if (count != 0 && argb.size() >= count) {
        icon.reserve(2 + count);
        icon.push_back(width);
        icon.push_back(height);
        icon.insert(icon.end(), argb.begin(), argb.begin() + static_cast<std::ptrdiff_t>(count));
    }
    withTopLevelWindow(
        [&icon](Display* display, Window window) { writeIcon(display, window, icon); });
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

std::uint32_t fullscreenWindowFlags() { return SDL_RESIZABLE; }

std::optional<Rect> sizeSetByRequest(WindowHandle /*window*/) { return std::nullopt; }

bool requestFullscreen(WindowHandle window, bool on) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (window == 0 || SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    info.info.x11.lock_func();
    const Window root = DefaultRootWindow(display);
    // A window manager that has gone leaves its check window's id behind: asking that window
    // would be an X error, which must not end the game.
    XSync(display, False);
    const auto previousHandler = XSetErrorHandler(ignoreError);
    const bool supported = fullscreenSupported(display, root);
    XSync(display, False);
    XSetErrorHandler(previousHandler);
    if (supported) {
        constexpr long remove = 0;
        constexpr long add = 1;
        constexpr long fromApplication = 1;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = static_cast<Window>(window);
        event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = on ? add : remove;
        event.xclient.data.l[1] =
            static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
        event.xclient.data.l[2] = 0;
        event.xclient.data.l[3] = fromApplication;
        XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display);
    }
    info.info.x11.unlock_func();
    return supported;
}

}  // namespace platform
