// The Windows process entry: the system calls WinMain with the command line after the program
// name, as the game's own entry expects it.
#include "boot/boot.h"
#include "platform/platform.h"
#include "translation/translation.h"

// After the game's headers: the system's headers define macros of the names platform.h declares.
#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int show) {
    platform::prepareDesktopSession();
    // The boxes speak the player's language where the game has a catalogue for it.
    translation::chooseMessageLocale();
    translation::useCatalogues(translation::catalogueDirectory());
    return boot::WinMain(instance, previousInstance, commandLine, show);
}
