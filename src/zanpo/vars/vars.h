// Framework-wide variables shared by the media layer, the dialog boxes and the program entry.
#pragma once

#include "platform/platform.h"

namespace zanpo::vars {

// The game window, owner of every message box: 0 from program start until the window exists,
// and again after quitMedia. Written only by zanpo::init.
extern platform::WindowHandle windowHandle;

}  // namespace zanpo::vars
