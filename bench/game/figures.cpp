// Measures the real game loop in-process (not a test): loop rate at rest, one free straight move, resident memory.
//
// usage: game_figures rate      passes per second with no key held, and the time of one free
//                               straight move (48 passes), with the game's real 5 ms pauses
//        game_figures memory    resident memory after 1,000 and after 20,000 passes of walking
//                               to and fro (pauses skipped)
// Run with SDL_AUDIODRIVER=dummy and either SDL_VIDEODRIVER=dummy or DISPLAY set (SDL_VIDEODRIVER=x11).
//
// The game runs through game::playGame on a state watched here, from the source tree (data/).
// The linker sends the game's SDL_GetKeyState (one call per pass: the script writes the held keys
// into the array) and SDL_Delay here. Boxes and beeps are answered at once by the stand-ins
// at the end of this file, in place of the desktop's.
#include <SDL/SDL.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "game/main_loop.h"
#include "platform/platform.h"

extern "C" {
Uint8* __real_SDL_GetKeyState(int* numkeys);
void __real_SDL_Delay(Uint32 ms);
}

namespace {

using Clock = std::chrono::steady_clock;

// The running measurement: its key script, whether pauses are taken, the game's state.
struct Measurement {
    std::function<void(int pass, Uint8* keys)> script;
    bool realDelays = false;
    int passes = 0;
    game::GameState state;
};
Measurement measurement;

void requestClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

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

int play() { return game::playGame(measurement.state, {"game_figures"}); }

int measureRate() {
    // Passes 101 to 1,100 at rest; then the right arrow from pass 1,201 until the pillar arrives.
    Clock::time_point restStart;
    Clock::time_point restEnd;
    Clock::time_point moveStart;
    Clock::time_point moveEnd;
    int movePasses = 0;
    measurement.realDelays = true;
    measurement.script = [&](int pass, Uint8* keys) {
        const Clock::time_point now = Clock::now();
        if (pass == 101) restStart = now;
        if (pass == 1101) restEnd = now;
        if (pass == 1201) {
            moveStart = now;
            keys[SDLK_RIGHT] = 1;
        }
        if (pass > 1201 && keys[SDLK_RIGHT] != 0 && measurement.state.playerX != 6) {
            moveEnd = now;  // the pass after the arrival begins: the move's 48 passes are done
            movePasses = pass - 1201;
            keys[SDLK_RIGHT] = 0;
            requestClose();
        }
        if (pass == 20000) requestClose();  // something went wrong: do not run for ever
    };
    if (play() != 0 || movePasses == 0) {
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
    measurement.script = [&](int pass, Uint8* keys) {
        // Up-right and down-left in turns of 24 passes: the pillar walks to and fro for ever.
        const bool out = (pass - 1) / 24 % 2 == 0;
        keys[SDLK_u] = out ? 1 : 0;
        keys[SDLK_b] = out ? 0 : 1;
        if (pass == 1000) at1000 = residentKilobytes();
        if (pass == 20000) {
            at20000 = residentKilobytes();
            requestClose();
        }
    };
    if (play() != 0) return 1;
    std::printf("resident memory: %ld kB after 1,000 passes, %ld kB after 20,000 passes (%d passes run)\n", at1000,
                at20000, measurement.passes);
    return 0;
}

}  // namespace

extern "C" {

Uint8* __wrap_SDL_GetKeyState(int* numkeys) {
    Uint8* keys = __real_SDL_GetKeyState(numkeys);
    ++measurement.passes;
    if (measurement.script) measurement.script(measurement.passes, keys);
    return keys;
}

void __wrap_SDL_Delay(Uint32 ms) {
    if (measurement.realDelays) __real_SDL_Delay(ms);
}

}  // extern "C"

namespace platform {

int MessageBoxA(WindowHandle /*owner*/, const char* /*text*/, const char* /*caption*/, std::uint32_t /*type*/) {
    return IDOK;
}

int MessageBeep(std::uint32_t /*type*/) { return 1; }

}  // namespace platform

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (chdir(NURUBERO_SOURCE_DIR) != 0) return 1;
    if (mode == "rate") return measureRate();
    if (mode == "memory") return measureMemory();
    std::fprintf(stderr, "usage: game_figures rate|memory\n");
    return 2;
}
