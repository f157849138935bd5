// The POSIX process entry: passes the command line to the game's entry as one text, as a GUI program gets it.
#include <string>

#include "boot/boot.h"

int main(int argc, char** argv) {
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
