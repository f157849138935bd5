// Runs a program of the build (the game, a tool) as a child process without a display, with a
// time limit, and collects how it ended.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace program_run {

struct Launch {
    std::string program;                 // path handed to execv
    std::vector<std::string> arguments;  // after the program name
    std::filesystem::path startDirectory;
    // Set in the child after DISPLAY and the language variables are removed and SDL's dummy
    // video and audio drivers chosen; nullopt removes the variable.
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    // When standard error holds this text, the program is asked to quit with SIGTERM, which SDL
    // turns into the window's close request. Empty: wait for the program to end by itself.
    std::string quitAfter;
    // Called with the complete lines of standard error so far whenever more has come; true means
    // the run can no longer turn out as hoped (a wrong line came), and the program is killed at
    // once instead of being waited for. Unset: only the guard time ends a run early.
    std::function<bool(const std::string& errorLines)> hopeless;
};

struct Outcome {
    bool exited = false;  // ended through exit (exitCode valid)
    int exitCode = -1;    // 0..255
    int signal = 0;       // the signal that ended it, when it did not exit
    bool hung = false;    // still running after the guard time, then killed
    bool askedToQuit = false;
    bool givenUp = false;  // killed at once because launch.hopeless said so
    std::string errors;    // everything written to standard error
};

// Starts the program, feeds it nothing, and waits for it. Descriptors opened without
// close-on-exec stay open in the program (a program path under /proc/self/fd needs that). A program
// that neither ends nor (when quitAfter is set) answers SIGTERM within the guard time of 90 s is
// killed and marked hung, so that a fault shows as a failed check and not as a test that never
// returns; one whose output launch.hopeless rejects is killed at once.
Outcome runProgram(const Launch& launch);

// Prints an outcome in failure messages.
std::string describe(const Outcome& outcome);

}  // namespace program_run
