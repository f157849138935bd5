// Keyboard directions and the pillar's animated moves from cell to cell of the wall map.
#pragma once

#include <cstdint>

#include "game/state.h"
#include "game/world.h"

namespace game {

// A direction (dx, dy), each -1, 0 or 1. On the screen dx -1 is left and dy -1 is up; as a map
// step it is added to the state's (playerX, playerY). (0, 0) is no direction.
struct Direction {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    friend bool operator==(const Direction&, const Direction&) = default;
};

// Turns a screen direction into the map step that looks like it on screen (a turn of 45 degrees:
// up becomes (-1, -1), right becomes (+1, -1)). (0, 0) stays (0, 0).
void rotateDirection(std::int32_t& dx, std::int32_t& dy);

// The screen direction held on the keyboard. keys is SDL 1.2's key state array, indexed by key
// symbol (at least SDLK_LAST entries), non-zero for a key that is down. Arrows, h j k l y u b n and
// the keypad's digits other than 5 and 0 each belong to one or two of the groups left, right, up
// and down; a group counts once however many of its keys are down, and opposite groups cancel.
Direction readDirection(const std::uint8_t* keys);

// The pillar's move in progress, owned by the frame loop. A default-made move is at rest.
struct PillarMove {
    Direction step;               // screen direction of the move; (0, 0) at rest
    std::int32_t framesLeft = 0;  // frames still to play; 0 at rest
    bool intoEmptyCell = false;  // a move into an empty cell (true), or a lunge against an obstacle
    std::int32_t offsetX = 0;    // progress to the right, in units of two screen pixels
    std::int32_t offsetY = 0;    // progress downwards, in screen pixels
    bool crossed = false;        // the renderer's crossed flag; set only by the arch ending
    zanpo::qv::MapCell blocker;  // the obstacle of a lunge; empty otherwise
};

// Starts a move from rest in screen direction input, from the pillar's cell of state, against the
// wall map: free into an empty
// target cell (48 frames straight, 24 diagonal), else a lunge against the target (24 frames
// straight; diagonal 12, or 8 against a sheet-0 piece) that remembers it as the blocker.
// The move must be at rest; an input of (0, 0) leaves it at rest.
void startMove(const GameState& state, PillarMove& move, Direction input, const MapGrid& walls);

enum class MoveResult {
    resting,  // the move was at rest: nothing was played and it is left unchanged
    moving,   // the move goes on
    arrived,  // a free move has ended: the state's playerX/playerY took the step, the move is at
              // rest
    lunged,   // a lunge has ended: step, offsets and blocker are kept for the bump rules
};

// Plays one frame: both offsets grow by the step direction, one unit each, and a frame is used up.
// A free move's last frame moves the pillar of state.
MoveResult advanceMove(GameState& state, PillarMove& move);

// Puts the move at rest: no direction, no frames, zero offsets, crossed cleared, no blocker.
void restMove(PillarMove& move);

// A step in the view grid: view rows first, view columns second.
struct ViewStep {
    std::int32_t rows = 0;
    std::int32_t columns = 0;
    friend bool operator==(const ViewStep&, const ViewStep&) = default;
};

// The view-grid step of one fine cell in the direction of a move offset (offsetX in units of two
// pixels, offsetY in pixels); only the signs count: (0, -24) gives (-2, 0), (24, 0) gives (0, +2).
ViewStep viewStepOf(std::int32_t offsetX, std::int32_t offsetY);

}  // namespace game
