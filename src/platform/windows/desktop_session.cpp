// Process-wide preparation on Windows: SDL's plain window driver, boxes in the common controls'
// look.
#include "platform/platform.h"

// windows.h first: commctrl.h uses its types.
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>

namespace platform {

void prepareDesktopSession() {
    // SDL tries its DirectDraw driver first when none is named. The picture is a small software
    // surface scaled by the game itself: the plain GDI driver shows it as well, repaints the
    // window from it while a box is open, and needs no 3D driver. An explicit choice is left alone.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || *driver == '\0') _putenv_s("SDL_VIDEODRIVER", "windib");

    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
}

}  // namespace platform
