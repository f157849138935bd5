// The process entry: working directory, argument list, the game, and the one last-resort error box.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace boot {

// The program's entry, called once by the process's start-up code with the text of the command
// line after the program name (may be null). instance, previousInstance and show are not used.
// Makes the executable's directory the working directory (a failure is ignored), builds the
// argument list (the executable's full path, then the words of commandLine) and runs
// game::gameMain with it. Returns the exit code: 0 after a normal end; -1 when gameMain returns
// anything else or when anything fails, after the box that reportFailure shows. Nothing escapes.
int WinMain(void* instance, void* previousInstance, const char* commandLine, int show);

// The words of a command line: maximal runs of characters other than space, tab, vertical tab,
// form feed, carriage return and line feed. Quotes have no special meaning; an empty or blank
// line gives no words.
std::vector<std::string> splitCommandLine(std::string_view commandLine);

// The argument list the game gets: the executable's full path, then the words of commandLine.
std::vector<std::string> argumentList(std::string_view modulePath, std::string_view commandLine);

// The directory part of an executable's path: everything before its last directory separator
// (platform::directorySeparator), or the separator alone for a file in the root directory; empty
// when the path has none.
std::string directoryOf(std::string_view modulePath);

// The top-level handler: a modal box owned by the game window (zanpo::vars::windowHandle, 0 before
// there is one), text "Exception: " followed by message converted from UTF-8 to Shift_JIS,
// caption "Error", type MB_OK | MB_ICONEXCLAMATION (0x30). Returns the failure exit code, -1.
int reportFailure(std::string_view message);

}  // namespace boot
