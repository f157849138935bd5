// A small program for the desktop tests: the game window, with boxes and beeps on command.
//
// Opens the game window as the game does, then shows the message boxes and plays the beeps it
// is told to on standard input.
//
// usage: window_probe ICON_FILE
// At start it writes a 32 x 32 icon to ICON_FILE, calls initMedia, setCaption("ヌルベロ",
// ICON_FILE, 0, 0) and setVideoMode(320, 240), and prints "window <windowHandle>". Then it reads
// one command per line and answers each with one line:
//   box TYPE CAPTION|TEXT          showDialog(TEXT, CAPTION, TYPE)    -> "result <code>"
//   boxfor OWNER TYPE CAPTION|TEXT MessageBoxA with that owner      -> "result <code>"
//   beep                           MessageBeep(simpleBeep)            -> "beep <result>"
//   quit                           quitMedia                          -> "window <windowHandle>"
// TYPE and OWNER are decimal; "\n" in TEXT stands for a line feed. End of input ends the program.
#include "jcode/jcode.h"
#include "platform/platform.h"
#include "zanpo/dialog/dialog.h"
#include "zanpo/error/error.h"
#include "zanpo/init/init.h"
#include "zanpo/vars/vars.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

namespace {

void say(const std::string& line) { std::cout << line << std::endl; }

bool writeIcon(const char* path) {
    SDL_Surface* icon =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 32, 32, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    if (icon == nullptr) return false;
    SDL_FillRect(icon, nullptr, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_Rect pillar{12, 4, 8, 24};
    SDL_FillRect(icon, &pillar, SDL_MapRGB(icon->format, 120, 110, 100));
    const bool written = SDL_SaveBMP(icon, path) == 0;
    SDL_FreeSurface(icon);
    return written;
}

std::string unescape(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits "CAPTION|TEXT".
void splitBox(const std::string& rest, std::string& caption, std::string& text) {
    const std::size_t bar = rest.find('|');
    caption = rest.substr(0, bar);
    text = bar == std::string::npos ? std::string() : unescape(rest.substr(bar + 1));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !writeIcon(argv[1])) {
        std::cerr << "usage: window_probe ICON_FILE (writable)\n";
        return 2;
    }
    try {
        zanpo::init::initMedia();
        zanpo::init::setCaption("ヌルベロ", argv[1], 0, 0);
        zanpo::init::setVideoMode(320, 240);
    } catch (const zanpo::Error& error) {
        std::cerr << "window_probe: " << error.what() << " (" << SDL_GetError() << ")\n";
        return 1;
    }
    say("window " + std::to_string(zanpo::vars::windowHandle));

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "box" || command == "boxfor") {
            unsigned long long owner = 0;
            std::uint32_t type = 0;
            if (command == "boxfor") in >> owner;
            in >> type;
            in.get();  // the space before CAPTION
            std::string rest;
            std::getline(in, rest);
            std::string caption;
            std::string text;
            splitBox(rest, caption, text);
            int result = 0;
            if (command == "box") {
                result = zanpo::dialog::showDialog(text, caption, type);
            } else {
                const std::string sjisText = jcode::utf8_to_sjis(text);
                const std::string sjisCaption = jcode::utf8_to_sjis(caption);
                result = platform::MessageBoxA(owner, sjisText.c_str(), sjisCaption.c_str(), type);
            }
            say("result " + std::to_string(result));
        } else if (command == "beep") {
            say("beep " + std::to_string(platform::MessageBeep(platform::simpleBeep)));
        } else if (command == "quit") {
            zanpo::init::quitMedia();
            say("window " + std::to_string(zanpo::vars::windowHandle));
        } else {
            say("unknown command: " + line);
        }
    }
    return 0;
}
