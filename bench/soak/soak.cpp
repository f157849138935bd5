// Soak run: the shipped game loop headless for many passes of scripted walking and a few bumps,
// printing resident memory as it goes.
//
// usage: nurubero_soak [PASSES]        (default 100000)
//
// Enters this executable's directory as the program's entry does (data/ is found there) and runs
// game::playGame on a state the soak watches, with SDL's dummy video and audio drivers and no
// display: the music plays on the dummy device and the
// boxes, shipped code unchanged, become lines on standard error. The linker sends the game's
// SDL_Delay here (skipped, so passes are not paced) and its SDL_GetKeyState (one call per pass:
// the script writes the held key into the array). The pillar walks the edge of the interior
// round and round and bumps a wall a few times (never the arch, never 20 times: no ending), and
// after the last pass the window's close request ends the game.
//
// Resident memory comes from /proc/self/statm. The run fails (exit 1) when resident memory after
// the warm-up (the first tenth of the passes) rises more than 1 MiB above its level at the end
// of the warm-up. Under AddressSanitizer resident memory also holds the sanitizer's quarantine of
// freed blocks (256 MiB by default), which fills up pass by pass: there, run it with
// ASAN_OPTIONS=quarantine_size_mb=0 to see the game's own figure.
#include <SDL/SDL.h>
#include <SDL/SDL_keysym.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "boot/boot.h"
#include "game/bump.h"
#include "game/dimensions.h"
#include "game/main_loop.h"
#include "game/random.h"
#include "game/random_tools.h"
#include "game/world.h"
#include "platform/platform.h"
#include "zanpo/error/error.h"

extern "C" {
Uint8* __real_SDL_GetKeyState(int* numkeys);
}

namespace {

constexpr std::uint32_t seed = 20071006;
constexpr int wallRows = game::wallMapSize;  // the ring: its first and last rows and columns
constexpr long allowedGrowthKiB = 1024;

// One step along a map axis from the keyboard: y/n move x by -1/+1, u/b move y by -1/+1.
struct Step {
    SDLKey key;
    std::int32_t dx, dy;
};
constexpr Step west{SDLK_y, -1, 0};
constexpr Step east{SDLK_n, 1, 0};
constexpr Step north{SDLK_u, 0, -1};
constexpr Step south{SDLK_b, 0, 1};

long residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The soak's plan and its progress, driven from the keyboard reads.
struct Soak {
    long passes = 100000;
    long sampleEvery = 10000;
    long warmUp = 10000;
    std::vector<SDLKey> lap;  // one lap round the interior's edge, from (1, 1) back to it
    std::vector<SDLKey> toStart;
    SDLKey bumpKey = SDLK_y;  // from (1, 1) into a ring piece that is not the arch
    int bumpsWanted = 5;      // bumps, spread over the run; well below the 20 that end it

    long pass = 0;
    std::vector<SDLKey> queue;  // keys still to press, the front one held now
    std::size_t next = 0;
    std::array<std::int32_t, 3> last{-1, -1, -1};
    int laps = 0;
    int bumps = 0;
    long moves = 0;
    bool closed = false;
    long warmLevel = 0;
    long highest = 0;
    game::GameState game;  // the running game's state
};

Soak soak;

// Plans the laps for the maps the game will generate from `seed`, and picks the bump target.
void plan() {
    game::seedGameRandom(seed);
    (void)game::generateFloor(game::floorMapSize, game::floorMapSize);
    const game::MapGrid walls = game::generateWalls(wallRows, wallRows);

    for (std::int32_t x = 6; x > 1; --x) soak.toStart.push_back(west.key);
    for (std::int32_t y = 6; y > 1; --y) soak.toStart.push_back(north.key);
    for (const Step& side : {east, south, west, north}) {
        for (int i = 0; i < wallRows - 3; ++i) soak.lap.push_back(side.key);
    }
    // Two ring pieces touch (1, 1) along the axes: (0, 1) to the west and (1, 0) to the north.
    // The arch is one piece, so at least one of them is something else.
    const game::MapCell& westPiece = walls[1][0];
    soak.bumpKey =
        westPiece && game::pieceKind(*westPiece) != game::PieceKind::arch ? west.key : north.key;
    game::seedGameRandom(seed);
}

// Called at every keyboard read, that is once per pass, with the game's key array.
void script(Uint8* keys) {
    ++soak.pass;
    const std::array<std::int32_t, 3> state{soak.game.playerX, soak.game.playerY,
                                            soak.game.durability};
    if (soak.last[0] != -1 && state != soak.last) {  // the move of the held key ended last pass
        ++soak.next;
        ++soak.moves;
    }
    soak.last = state;

    if (soak.next >= soak.queue.size()) {
        soak.queue.clear();
        soak.next = 0;
        if (soak.laps == 0 && soak.moves == 0) {
            soak.queue = soak.toStart;
        } else {
            // The bumps fall due at evenly spread passes; a due bump comes before the next lap.
            const bool bumpDue =
                soak.bumps < soak.bumpsWanted &&
                soak.pass >= (soak.bumps + 1) * soak.passes / (soak.bumpsWanted + 1);
            if (bumpDue) {
                soak.queue.push_back(soak.bumpKey);
                ++soak.bumps;
            }
            soak.queue.insert(soak.queue.end(), soak.lap.begin(), soak.lap.end());
            ++soak.laps;
        }
    }
    for (SDLKey key : {west.key, east.key, north.key, south.key}) keys[key] = 0;
    if (soak.pass <= soak.passes) keys[soak.queue[soak.next]] = 1;

    if (soak.pass == 1 || soak.pass % soak.sampleEvery == 0) {
        const long kib = residentKiB();
        std::printf("%9ld %12ld\n", soak.pass, kib);
        std::fflush(stdout);
        if (soak.pass == soak.warmUp) soak.warmLevel = kib;
        if (soak.pass > soak.warmUp) soak.highest = std::max(soak.highest, kib);
    }
    if (soak.pass == soak.passes && !soak.closed) {
        SDL_Event close{};
        close.type = SDL_QUIT;
        SDL_PushEvent(&close);
        soak.closed = true;
    }
}

}  // namespace

extern "C" {

Uint8* __wrap_SDL_GetKeyState(int* numkeys) {
    Uint8* keys = __real_SDL_GetKeyState(numkeys);
    script(keys);
    return keys;
}

// The game's 5 ms pause after every flip, not taken.
void __wrap_SDL_Delay(Uint32 /*ms*/) {}

}  // extern "C"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && std::atol(argv[1]) < 10)) {
        std::fprintf(stderr, "usage: nurubero_soak [PASSES]   (at least 10; default 100000)\n");
        return 2;
    }
    if (argc == 2) soak.passes = std::atol(argv[1]);
    soak.sampleEvery = std::max(1L, soak.passes / 10);
    soak.warmUp = soak.sampleEvery;

    unsetenv("DISPLAY");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    plan();

    std::printf("nurubero soak: %ld passes, map seed %u, SDL dummy drivers, no display\n",
                soak.passes, seed);
    std::printf("%9s %12s\n", "pass", "resident KiB");
    std::array<char, 4096> modulePath{};
    platform::GetModuleFileNameA(nullptr, modulePath.data(),
                                 static_cast<std::uint32_t>(modulePath.size()));
    platform::SetCurrentDirectoryA(boot::directoryOf(modulePath.data()).c_str());
    int result = 0;
    try {
        result = game::playGame(soak.game, {"nurubero_soak"});
    } catch (const zanpo::Error& error) {
        std::printf("the game failed: %s\n", error.what());
        result = 1;
    }

    const long growth = soak.highest - soak.warmLevel;
    std::printf(
        "game ended with %d after %ld passes: %ld moves, %d laps, %d bumps, durability %d\n",
        result, soak.pass, soak.moves, soak.laps, soak.bumps, soak.game.durability);
    std::printf("resident after warm-up (pass %ld): %ld KiB; highest later: %ld KiB (%+ld KiB)\n",
                soak.warmUp, soak.warmLevel, soak.highest, growth);
    if (result != 0) return 1;
    if (growth > allowedGrowthKiB) {
        std::printf("FAILED: resident memory grew by more than %ld KiB after the warm-up\n",
                    allowedGrowthKiB);
        return 1;
    }
    return 0;
}
