// Asks an X11 window to close the way a window manager's close button does: a WM_DELETE_WINDOW
// message.
//
// usage: close_request WINDOW-ID      (DISPLAY names the server)
// Plain Xvfb runs no window manager, and destroying the window outright is not a close request.
// libX11 is opened at run time and the few calls and the event record used are declared here,
// for the LP64 ABI, so that no X11 header is needed outside the platform layer.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

using Display = void;
using Window = unsigned long;
using Atom = unsigned long;

struct ClientMessageEvent {
    int type;
    unsigned long serial;
    int sendEvent;
    Display* display;
    Window window;
    Atom messageType;
    int format;
    long data[5];
};

union Event {
    ClientMessageEvent message;
    long pad[24];  // the size of every X event record
};

constexpr int clientMessage = 33;
constexpr long noEventMask = 0;
constexpr long currentTime = 0;

template <typename F>
F symbol(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (address == nullptr) {
        std::fprintf(stderr, "close_request: libX11 has no %s\n", name);
        std::exit(2);
    }
    return reinterpret_cast<F>(address);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: close_request WINDOW-ID\n");
        return 2;
    }
    const Window window = std::strtoul(argv[1], nullptr, 0);
    void* x11 = dlopen("libX11.so.6", RTLD_NOW);
    if (x11 == nullptr) {
        std::fprintf(stderr, "close_request: %s\n", dlerror());
        return 2;
    }
    const auto openDisplay = symbol<Display* (*)(const char*)>(x11, "XOpenDisplay");
    const auto internAtom = symbol<Atom (*)(Display*, const char*, int)>(x11, "XInternAtom");
    const auto sendEvent = symbol<int (*)(Display*, Window, int, long, Event*)>(x11, "XSendEvent");
    const auto sync = symbol<int (*)(Display*, int)>(x11, "XSync");
    const auto closeDisplay = symbol<int (*)(Display*)>(x11, "XCloseDisplay");

    Display* display = openDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "close_request: cannot open the display\n");
        return 1;
    }
    Event event{};
    event.message.type = clientMessage;
    event.message.display = display;
    event.message.window = window;
    event.message.messageType = internAtom(display, "WM_PROTOCOLS", 0);
    event.message.format = 32;
    event.message.data[0] = static_cast<long>(internAtom(display, "WM_DELETE_WINDOW", 0));
    event.message.data[1] = currentTime;
    const int sent = sendEvent(display, window, 0, noEventMask, &event);
    sync(display, 0);
    closeDisplay(display);
    return sent != 0 ? 0 : 1;
}
