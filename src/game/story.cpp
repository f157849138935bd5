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
void sayAll(GameState& state, const std::array<Line, N>& sequence) {
    for (const Line& line : sequence) say(state, line);
}

// `count` frames of the move as it is, while the game goes on.
void presentFrames(GameState& state, Scene& scene, const PillarMove& move, int count) {
    for (int frame = 0; frame < count && goesOn(state); ++frame) presentFrame(state, scene, move);
}

// The screen steps from white to black: levels 255 down to 0, one fill and flip each.
void fadeOut(GameState& state, Scene& scene) {
    SDL_Surface* const screen = scene.screen;
    scene.drawn.reset();
    SDL_SetAlpha(screen, SDL_SRCALPHA, 255);
    for (int level = 255; level >= 0 && goesOn(state); --level) {
        const auto l = static_cast<Uint8>(level);
        SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, l, l, l, l));
        zanpo::init::present(screen);
        zanpo::init::pauseAfterFrame(fadeStepPause);
    }
}

}  // namespace

void presentFrame(GameState& state, Scene& scene, const PillarMove& move) {
    countSinkingFrame(state);
    const FrameView view = frameViewOf(state, move.offsetX, move.offsetY, move.crossed);
    if (scene.drawn == view) {
        zanpo::init::presentAgain(scene.screen);
    } else {
        scene.drawn.reset();  // until draw has finished the frame
        scene.draw(scene.screen, state, scene.walls, scene.floor, scene.sheets, scene.canvas,
                   move.offsetX, move.offsetY, move.crossed);
        scene.drawn = view;
        zanpo::init::present(scene.screen);
    }
    zanpo::init::pauseAfterFrame(framePause);
}

void showPrologue(GameState& state) { sayAll(state, lines::prologue); }

void playCrackedEnding(GameState& state, Scene& scene, PillarMove& move) {
    if (!goesOn(state)) return;
    platform::MessageBeep(platform::simpleBeep);
    state.sinkMode = pillarSinks;
    presentFrames(state, scene, move, sinkingFrames);
    sayAll(state, lines::crackedEpilogue);
}

void crossArch(PillarMove& move) {
    move.crossed = true;
    const ViewStep step = viewStepOf(move.offsetX, move.offsetY);
    move.offsetX -= 2 * step.columns;
    move.offsetY -= 2 * step.rows;
}

void playArchEnding(GameState& state, Scene& scene, PillarMove& move) {
    if (!goesOn(state)) return;
    state.sinkMode = archSinks;
    presentFrames(state, scene, move, sinkingFrames);
    crossArch(move);
    for (int frame = 0; frame < walkFrames && goesOn(state); ++frame) {
        move.offsetX += move.step.dx;
        move.offsetY += move.step.dy;
        presentFrame(state, scene, move);
    }
    fadeOut(state, scene);
    sayAll(state, lines::archEpilogue);
}

}  // namespace game
