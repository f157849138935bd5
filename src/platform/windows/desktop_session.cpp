// Process-wide preparation on Windows: the boxes in the look of the common controls.
#include "platform/platform.h"

#include <windows.h>
#include <commctrl.h>

namespace platform {

void prepareDesktopSession() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES;
    InitCommonControlsEx(&controls);
}

}  // namespace platform
