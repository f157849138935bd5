// The prologue, the cracked ending and the arch ending: their boxes, frames and fade-out.
#include "game/story.h"

#include <array>
#include <cstdint>

#include "game/lines.h"
#include "platform/platform.h"
#include "zanpo/init/init.h"

namespace game {

namespace {

// Pauses after each frame is handed to the window, in milliseconds.
constexpr Uint32 framePause = 5;
constexpr Uint32 fadeStepPause = 10;

// Frames of the endings: the sinking before anything else moves, and the arch ending's walk.
constexpr int sinkingFrames = 24;
constexpr int walkFrames = 16;

// GameState::sinkMode values (read by the renderer).
constexpr std::int32_t pillarSinks = 1;
constexpr std::int32_t archSinks = 2;

template <std::size_t N>
void sayAll(const std::array<Line, N>& sequence) {
    for (const Line& line : sequence) say(line);
}

// The screen steps from white to black: levels 255 down to 0, one fill and flip each.
void fadeOut(SDL_Surface* screen) {
    SDL_SetAlpha(screen, SDL_SRCALPHA, 255);
    for (int level = 255; level >= 0; --level) {
        const auto l = static_cast<Uint8>(level);
        SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, l, l, l, l));
        zanpo::init::present(screen);
        zanpo::init::pauseAfterFrame(fadeStepPause);
    }
}

}  // namespace

void presentFrame(GameState& state, const Scene& scene, const PillarMove& move) {
    countSinkingFrame(state);
    scene.draw(scene.screen, state, scene.walls, scene.floor, scene.sheets, scene.canvas, move.offsetX,
              move.offsetY, move.crossed);
    zanpo::init::present(scene.screen);
    zanpo::init::pauseAfterFrame(framePause);
}

void showPrologue() { sayAll(lines::prologue); }

void playCrackedEnding(GameState& state, const Scene& scene, PillarMove& move) {
    platform::MessageBeep(platform::simpleBeep);
    state.sinkMode = pillarSinks;
    for (int frame = 0; frame < sinkingFrames; ++frame) presentFrame(state, scene, move);
    sayAll(lines::crackedEpilogue);
}

void crossArch(PillarMove& move) {
    move.crossed = true;
    const ViewStep step = viewStepOf(move.offsetX, move.offsetY);
    move.offsetX -= 2 * step.columns;
    move.offsetY -= 2 * step.rows;
}

void playArchEnding(GameState& state, const Scene& scene, PillarMove& move) {
    state.sinkMode = archSinks;
    for (int frame = 0; frame < sinkingFrames; ++frame) presentFrame(state, scene, move);
    crossArch(move);
    for (int frame = 0; frame < walkFrames; ++frame) {
        move.offsetX += move.step.dx;
        move.offsetY += move.step.dy;
        presentFrame(state, scene, move);
    }
    fadeOut(scene.screen);
    sayAll(lines::archEpilogue);
}

}  // namespace game
