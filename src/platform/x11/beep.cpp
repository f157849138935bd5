// MessageBeep: a short tone through the game's own audio device, or the X bell without one.
#include "platform/platform.h"
#include "platform/tone.h"

#include <X11/Xlib.h>

namespace platform {
namespace {

bool ringXBell() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    XBell(display, 0);
    XCloseDisplay(display);  // flushes the request
    return true;
}

}  // namespace

int MessageBeep(std::uint32_t /*type: every sound type gives the same beep*/) {
    return playBeepTone() || ringXBell() ? 1 : 0;
}

}  // namespace platform
