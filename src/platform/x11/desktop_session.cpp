// Process-wide preparation for the desktop: a real window system for SDL, a quiet audio library.
#include "platform/platform.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace platform {
namespace {

// Takes every diagnostic of the audio library and drops it. Without a sound card the library
// reports each step of its failed configuration lookup; SDL then simply goes on without sound.
void dropAudioDiagnostic(const char* /*file*/, int /*line*/, const char* /*function*/,
                         int /*error*/, const char* /*format*/, ...) {}

}  // namespace

void prepareDesktopSession() {
    // SDL tries its video drivers in turn when none is named, down to ones that draw in the
    // terminal; the game's window belongs on a window system.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || *driver == '\0') setenv("SDL_VIDEODRIVER", "x11", 1);

    snd_lib_error_set_handler(dropAudioDiagnostic);
}

}  // namespace platform
