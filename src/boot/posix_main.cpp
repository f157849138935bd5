// The POSIX process entry: passes the command line to the game's entry as one text, as a GUI
// program gets it.
#include <clocale>
#include <string>

#include "boot/boot.h"
#include "platform/platform.h"
#include "translation/translation.h"

int main(int argc, char** argv) {
    // SDL hands the window title to X11 through the C library's character type, which is plain
    // ASCII until a program chooses one: a UTF-8 one lets the title "ヌルベロ" through.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // No terminal drawing without a display, no audio library chatter without a sound card.
    platform::prepareDesktopSession();
    // The boxes speak the player's language where the game has a catalogue for it.
    translation::chooseMessageLocale();
    translation::useCatalogues(translation::catalogueDirectory());

    // The text after the program name; the entry splits it again at white space.
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    // WinMain's failure code -1 reaches the parent as exit status 255: only the low 8 bits of a
    // process's status are passed on.
    return boot::WinMain(nullptr, nullptr, commandLine.c_str(), 0);
}
