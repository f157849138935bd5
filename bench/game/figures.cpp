// Measures the real game loop in-process (not a test): loop rate at rest, one free straight move,
// resident memory.
//
// usage: game_figures rate      passes per second with no key held, and the time of one free
//                               straight move (48 passes), with the game's real 5 ms pauses
//        game_figures pace      one free straight move (48 passes) at scale 1, at scale 3 and in
//                               fullscreen, in the same run: the median of 9 moves each
//        game_figures memory    resident memory after 1,000 and after 20,000 passes of walking
//                               to and fro (pauses skipped)
// Run with SDL_AUDIODRIVER=dummy and either SDL_VIDEODRIVER=dummy or DISPLAY set
// (SDL_VIDEODRIVER=x11).
//
// The game runs through game::playGame on a state watched here, from the source tree (data/).
// The linker sends the game's SDL_GetKeyState (one call per pass: the script writes the held keys
// into the array) and SDL_Delay here. Boxes and beeps are answered at once by the stand-ins
// at the end of this file, in place of the desktop's.
#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "platform/platform.h"
#include "zanpo/init/init.h"

extern "C" {
Uint8* __real_SDL_GetKeyState(int* numkeys);
void __real_SDL_Delay(Uint32 ms);
}

namespace {

using Clock = std::chrono::steady_clock;

// The running measurement: its key script, whether pauses are taken, the game's arguments and
// state. A game still running after maxPasses is asked to close and marked cut off.
struct Measurement {
    std::function<void(int pass, Uint8* keys)> script;
    bool realDelays = false;
    std::vector<std::string> arguments{"game_figures"};
    int maxPasses = 30000;
    int passes = 0;
    bool cutOff = false;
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

int play() { return game::playGame(measurement.state, measurement.arguments); }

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
    };
    if (play() != 0 || measurement.cutOff || movePasses == 0) {
        std::fprintf(stderr, "game_figures: the run did not go as planned\n");
        return 1;
    }
    std::printf("loop at rest: %.1f passes/s (1,000 passes in %.0f ms)\n",
                1000.0 / (millisecondsBetween(restStart, restEnd) / 1000.0),
                millisecondsBetween(restStart, restEnd));
    std::printf("free straight move: %d passes in %.0f ms\n", movePasses,
                millisecondsBetween(moveStart, moveEnd));
    return 0;
}

// The right arrow and the left arrow in turns, each held from rest until the pillar arrives; the
// window at scale 1, then made 960 x 720 (scale 3), then fullscreen.
int measurePace() {
    constexpr std::size_t movesPerStage = 9;
    constexpr int settlePasses = 150;  // after a change of window, before the next move
    struct Stage {
        const char* name = "";
        std::vector<double> moves;  // ms
        int width = 0;
        int height = 0;
        zanpo::scale::Placement placement;
    };
    std::vector<Stage> stages(3);
    stages[0].name = "scale 1";
    stages[1].name = "scale 3";
    stages[2].name = "fullscreen";
    std::size_t stage = 0;
    int restUntil = 100;
    SDLKey held = SDLK_UNKNOWN;
    Clock::time_point moveStart;
    std::int32_t from = 0;
    bool right = true;

    measurement.realDelays = true;
    measurement.maxPasses = 100000;
    measurement.arguments = {"game_figures", "--scale", "1"};
    measurement.script = [&](int pass, Uint8* keys) {
        const Clock::time_point now = Clock::now();
        const game::GameState& state = measurement.state;
        if (held != SDLK_UNKNOWN) {
            if (state.playerX == from) return;
            // The pass after the arrival begins: the move's passes are done.
            keys[held] = 0;
            held = SDLK_UNKNOWN;
            stages[stage].moves.push_back(millisecondsBetween(moveStart, now));
            restUntil = pass + 10;
            if (stages[stage].moves.size() < movesPerStage) return;
            SDL_Surface* window = SDL_GetVideoSurface();
            stages[stage].width = window->w;
            stages[stage].height = window->h;
            stages[stage].placement = zanpo::init::picturePlacement();
            if (++stage == stages.size()) {
                requestClose();
                return;
            }
            SDL_Event event{};
            if (stage == 1) {
                event.type = SDL_VIDEORESIZE;
                event.resize.w = 960;
                event.resize.h = 720;
            } else {
                event.type = SDL_KEYDOWN;
                event.key.keysym.sym = SDLK_F11;
            }
            SDL_PushEvent(&event);
            restUntil = pass + settlePasses;
            return;
        }
        if (pass < restUntil || stage == stages.size()) return;
        held = right ? SDLK_RIGHT : SDLK_LEFT;
        right = !right;
        keys[held] = 1;
        from = state.playerX;
        moveStart = now;
    };
    if (play() != 0 || measurement.cutOff || stages.back().moves.size() < movesPerStage) {
        std::fprintf(stderr, "game_figures: the run did not go as planned\n");
        return 1;
    }
    for (Stage& s : stages) {
        std::sort(s.moves.begin(), s.moves.end());
        std::printf(
            "%-10s window %4d x %4d, picture at scale %d: one free straight move %.1f ms (median "
            "of %zu, %.1f to %.1f)\n",
            s.name, s.width, s.height, s.placement.scale, s.moves[s.moves.size() / 2],
            s.moves.size(), s.moves.front(), s.moves.back());
    }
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
    std::printf(
        "resident memory: %ld kB after 1,000 passes, %ld kB after 20,000 passes (%d passes run)\n",
        at1000, at20000, measurement.passes);
    return 0;
}

}  // namespace

extern "C" {

Uint8* __wrap_SDL_GetKeyState(int* numkeys) {
    Uint8* keys = __real_SDL_GetKeyState(numkeys);
    ++measurement.passes;
    if (measurement.passes > measurement.maxPasses && !measurement.cutOff) {
        measurement.cutOff = true;
        requestClose();
    }
    if (measurement.script) measurement.script(measurement.passes, keys);
    return keys;
}

void __wrap_SDL_Delay(Uint32 ms) {
    if (measurement.realDelays) __real_SDL_Delay(ms);
}

}  // extern "C"

namespace platform {

int MessageBoxA(WindowHandle /*owner*/, const char* /*text*/, const char* /*caption*/,
                std::uint32_t /*type*/) {
    return IDOK;
}

int MessageBeep(std::uint32_t /*type*/) { return 1; }

}  // namespace platform

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (chdir(NURUBERO_SOURCE_DIR) != 0) return 1;
    if (mode == "rate") return measureRate();
    if (mode == "memory") return measureMemory();
    if (mode == "pace") return measurePace();
    std::fprintf(stderr, "usage: game_figures rate|pace|memory\n");
    return 2;
}
