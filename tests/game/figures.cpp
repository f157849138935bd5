// Measures the real game loop in-process (not a test): loop rate at rest, one free straight move, resident memory.
//
// usage: game_figures rate      passes per second with no key held, and the time of one free
//                               straight move (48 passes), with the game's real 5 ms pauses
//        game_figures memory    resident memory after 1,000 and after 20,000 passes of walking
//                               to and fro (pauses skipped)
// Run with SDL_AUDIODRIVER=dummy and either SDL_VIDEODRIVER=dummy or DISPLAY set (SDL_VIDEODRIVER=x11).
// Boxes are recorded, not shown.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "harness.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

int measureRate() {
    // Passes 101 to 1,100 at rest; then the right arrow from pass 1,201 until the pillar arrives.
    Clock::time_point restStart;
    Clock::time_point restEnd;
    Clock::time_point moveStart;
    Clock::time_point moveEnd;
    int movePasses = 0;
    harness::Options options;
    options.realDelays = true;
    const harness::Run run = harness::play(
        [&](int pass, std::uint8_t* keys) {
            const Clock::time_point now = Clock::now();
            if (pass == 101) restStart = now;
            if (pass == 1101) restEnd = now;
            if (pass == 1201) {
                moveStart = now;
                keys[SDLK_RIGHT] = 1;
            }
            if (pass > 1201 && keys[SDLK_RIGHT] != 0 && harness::gameState().playerX != 6) {
                moveEnd = now;  // the pass after the arrival begins: the move's 48 passes are done
                movePasses = pass - 1201;
                keys[SDLK_RIGHT] = 0;
                harness::requestClose();
            }
        },
        {}, options);
    if (run.cutOff || movePasses == 0) {
        std::fprintf(stderr, "game_figures: the run did not go as planned\n");
        return 1;
    }
    std::printf("loop at rest: %.1f passes/s (1,000 passes in %.0f ms)\n",
                1000.0 / (millisecondsBetween(restStart, restEnd) / 1000.0), millisecondsBetween(restStart, restEnd));
    std::printf("free straight move: %d passes in %.0f ms\n", movePasses, millisecondsBetween(moveStart, moveEnd));
    return 0;
}

int measureMemory() {
    long at1000 = 0;
    long at20000 = 0;
    harness::Options options;
    options.maxPasses = 30000;
    options.keepFrames = false;  // the harness's own records would grow with every pass
    const harness::Run run = harness::play(
        [&](int pass, std::uint8_t* keys) {
            // Up-right and down-left in turns of 24 passes: the pillar walks to and fro for ever.
            const bool out = (pass - 1) / 24 % 2 == 0;
            keys[SDLK_u] = out ? 1 : 0;
            keys[SDLK_b] = out ? 0 : 1;
            if (pass == 1000) at1000 = residentKilobytes();
            if (pass == 20000) {
                at20000 = residentKilobytes();
                harness::requestClose();
            }
        },
        {}, options);
    std::printf("resident memory: %ld kB after 1,000 passes, %ld kB after 20,000 passes (%d passes run)\n", at1000,
                at20000, run.passes);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (chdir(harness::dataDirectory().parent_path().c_str()) != 0) return 1;
    if (mode == "rate") return measureRate();
    if (mode == "memory") return measureMemory();
    std::fprintf(stderr, "usage: game_figures rate|memory\n");
    return 2;
}
