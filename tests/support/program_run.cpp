// Child-process runner for tests: fork, a prepared environment, execv, standard error to a file, a
// guard time.
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "scoped.h"

namespace program_run {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Runs a program in a forked child with standard input and output on /dev/null and standard error
// in a file in a scratch directory, then polls that file and the child's status every pollPause
// until the child ends. runProgram builds argv before fork, so the child only opens, duplicates
// descriptors, sets the environment and execs, and becomeProgram never returns. Each poll reads
// the whole file, sends SIGTERM once quitAfter first appears, and offers newly completed lines to
// hopeless. Past the guard time the child is killed.
constexpr auto guardTime = std::chrono::seconds(90);
constexpr auto pollPause = std::chrono::milliseconds(20);

// A file the child has not created yet gives an empty string, since nothing can be extracted from
// a stream that failed to open.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// In the child, between fork and exec: only what is safe there, then exec or _exit(127).
[[noreturn]] void becomeProgram(const Launch& launch, const std::vector<char*>& argv,
                                const fs::path& errors) {
    // Exit status 127 marks every setup failure, the same as a failed execv, so the parent only
    // ever sees it as an exit code.
    const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_RDWR);
    if (errorFile < 0 || nothing < 0 || dup2(nothing, 0) < 0 || dup2(nothing, 1) < 0 ||
        dup2(errorFile, 2) < 0)
        _exit(127);
    if (chdir(launch.startDirectory.c_str()) != 0) _exit(127);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // SDL's dummy drivers let the program start with no display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The game's own lines unless a launch asks for a language.
    for (const char* language : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(language);
    // Launch entries come after the defaults, so they can bring back a removed language variable
    // or override a driver; with duplicate names the last one wins.
    for (const auto& [name, value] : launch.environment) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
    execv(launch.program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

Outcome runProgram(const Launch& launch) {
    const test_support::ScratchDirectory scratch;
    const fs::path errors = scratch.path() / "errors.txt";

    // words owns the strings that argv points into, so it must outlive the fork; the child gets
    // its own copy of this memory, so the pointers stay valid there, and argv[0] is the program
    // path.
    std::vector<std::string> words{launch.program};
    words.insert(words.end(), launch.arguments.begin(), launch.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) becomeProgram(launch, argv, errors);

    Outcome outcome;
    const Clock::time_point deadline = Clock::now() + guardTime;
    std::size_t linesJudged = 0;  // bytes of complete lines already shown to launch.hopeless
    int status = 0;
    for (;;) {
        const pid_t ended = waitpid(child, &status, WNOHANG);
        // With WNOHANG, waitpid returns 0 while the child runs; status is filled only when the
        // child itself is returned.
        if (ended == child) break;
        if (ended < 0) throw std::runtime_error("waitpid failed");
        const std::string written = readAll(errors);
        if (!launch.quitAfter.empty() && !outcome.askedToQuit &&
            written.find(launch.quitAfter) != std::string::npos) {
            kill(child, SIGTERM);
            outcome.askedToQuit = true;
        }
        // For "a\nb", rfind gives 1, so lines is 2. With no newline, npos + 1 wraps to 0.
        const std::size_t lines = written.rfind('\n') + 1;  // 0 when no line is complete
        // hopeless is called only when a new complete line has arrived, so a partial line is
        // judged once, after its newline.
        if (launch.hopeless && lines > linesJudged) {
            linesJudged = lines;
            if (launch.hopeless(written.substr(0, lines))) {
                kill(child, SIGKILL);
                // Reaping after SIGKILL fills status with the kill and leaves no zombie behind.
                waitpid(child, &status, 0);
                outcome.givenUp = true;
                break;
            }
        }
        if (Clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            outcome.hung = true;
            break;
        }
        std::this_thread::sleep_for(pollPause);
    }
    if (WIFEXITED(status)) {
        outcome.exited = true;
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    // Read once more after the end, since the last poll may have come before the final writes.
    outcome.errors = readAll(errors);
    return outcome;
}

std::string describe(const Outcome& outcome) {
    std::ostringstream out;
    if (outcome.hung) {
        out << "hung and was killed";
    } else if (outcome.givenUp) {
        out << "killed as soon as its output went wrong";
    } else if (outcome.exited) {
        out << "exit status " << outcome.exitCode;
    } else {
        out << "ended by signal " << outcome.signal;
    }
    out << (outcome.askedToQuit ? " after SIGTERM" : "") << "; standard error:\n" << outcome.errors;
    return out.str();
}

}  // namespace program_run
