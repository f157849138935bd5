// Calls between the media layer's own files; nothing outside src/zanpo/init uses them.
#pragma once

namespace zanpo::init {

// Asks the video driver for the desktop's size; initMedia calls it before any window exists,
// when SDL still reports the desktop rather than a window.
void rememberDesktopSize();

// Frees the picture and forgets the window; quitMedia calls it.
void forgetPresentation();

}  // namespace zanpo::init
