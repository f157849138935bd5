// The process entry: prepares the working directory and the argument list, runs the game, shows
// failures.
#include "boot/boot.h"

#include <array>
#include <cstdint>
#include <exception>

#include "game/main_loop.h"
#include "jcode/jcode.h"
#include "platform/platform.h"
#include "zanpo/vars/vars.h"

namespace boot {
namespace {

constexpr std::uint32_t modulePathSize = 4096;  // bytes, the terminating NUL included
constexpr std::string_view whiteSpace = " \t\v\f\r\n";
constexpr int failureExitCode = -1;

int run(const char* commandLine) {
    std::array<char, modulePathSize> buffer{};
    platform::GetModuleFileNameA(nullptr, buffer.data(), modulePathSize);
    const std::string modulePath(buffer.data());  // the text before the first NUL

    // Data files are read relative to the executable; where it cannot be entered, the game goes
    // on from the start directory and a missing file fails later with its own message.
    platform::SetCurrentDirectoryA(directoryOf(modulePath).c_str());

    const std::vector<std::string> arguments =
        argumentList(modulePath, commandLine != nullptr ? commandLine : "");
    return game::gameMain(arguments) == 0 ? 0 : failureExitCode;
}

}  // namespace

std::vector<std::string> splitCommandLine(std::string_view commandLine) {
    std::vector<std::string> words;
    std::size_t start = commandLine.find_first_not_of(whiteSpace);
    while (start != std::string_view::npos) {
        const std::size_t end = commandLine.find_first_of(whiteSpace, start);
        words.emplace_back(commandLine.substr(start, end - start));
        start = commandLine.find_first_not_of(whiteSpace, end);
    }
    return words;
}

std::vector<std::string> argumentList(std::string_view modulePath, std::string_view commandLine) {
    std::vector<std::string> arguments{std::string(modulePath)};
    for (std::string& word : splitCommandLine(commandLine)) arguments.push_back(std::move(word));
    return arguments;
}

std::string directoryOf(std::string_view modulePath) {
    const std::size_t separator = modulePath.rfind(platform::directorySeparator);
    if (separator == std::string_view::npos) return {};
    if (separator == 0) return std::string(1, platform::directorySeparator);
    return std::string(modulePath.substr(0, separator));
}

int reportFailure(std::string_view message) {
    try {
        const std::string text = "Exception: " + jcode::utf8_to_sjis(message);
        platform::MessageBoxA(zanpo::vars::windowHandle, text.c_str(), "Error",
                              platform::MB_OK | platform::MB_ICONEXCLAMATION);
    } catch (...) {
        // Not even the box could be made (out of memory); the exit code still tells.
    }
    return failureExitCode;
}

int WinMain(void* /*instance*/, void* /*previousInstance*/, const char* commandLine, int /*show*/) {
    try {
        return run(commandLine);
    } catch (const std::exception& failure) {  // zanpo::Error and the library's own (bad_alloc)
        return reportFailure(failure.what());
    } catch (...) {
        return reportFailure("unknown failure");
    }
}

}  // namespace boot
