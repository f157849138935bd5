// The game's state: everything a run changes besides the move in progress, owned by the game
// main and passed to the rules, the renderer and the story.
#pragma once

#include <cstdint>

namespace game {

// One run's state. A default-made state is the state at program start.
struct GameState {
    // The pillar's cell on the wall map: x the column, y the row. Only a finished free move
    // changes them (advanceMove); the renderer reads them every frame.
    std::int32_t playerX = 6;
    std::int32_t playerY = 6;

    // The pillar's durability: one less for every bump; never raised again.
    std::int32_t durability = 20;
    // The arch's resistance: one less for every bump on the arch; never raised.
    std::int32_t archResistance = 5;

    // What sinks in the endings: 0 nothing, 1 the pillar, 2 the arch (sheet 2, sprites 7 and 8).
    // Set once by an ending, never set back.
    std::int32_t sinkMode = 0;
    // Frames shown while sinkMode was not 0, counted by countSinkingFrame before each frame is
    // drawn, so the first sinking frame already counts 1. A sinking sprite of height h is drawn
    // from its top h - 4k rows, 4k pixels lower (k = sinkFrames), and not at all once 4k >= h.
    // Never reset.
    std::int32_t sinkFrames = 0;

    // Whether the prologue has been shown; the frame loop sets it just before showing it.
    bool prologueShown = false;

    // Whether the game is closing: set, never cleared, once a close request (the window's close,
    // SIGINT, SIGTERM, the loss of the window) is noticed in a told part: during a box or an
    // ending's frames. From then on no box is shown, a sequence stops where it is and the loop
    // ends, so that the game shuts down at once.
    bool closing = false;
};

// The frame step that comes before drawing a frame: counts the frame in sinkFrames while
// sinkMode is not 0.
void countSinkingFrame(GameState& state);

}  // namespace game
