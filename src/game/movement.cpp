// Keyboard directions, the screen-to-map rotation and the frame-by-frame moves of the pillar.
#include "game/movement.h"

#include <SDL/SDL_keysym.h>

#include <algorithm>
#include <array>

namespace game {
namespace {

// Map step of each screen direction, indexed by 3 * (dy + 1) + (dx + 1);
// entry v stands for the step (v mod 3 - 1, v div 3 - 1).
constexpr std::array<std::int32_t, 9> rotationTable{3, 0, 1, 6, 4, 2, 7, 8, 5};

// The keys of each direction group; a group counts once when any of its keys is down.
struct KeyGroup {
    Direction effect;
    std::array<SDLKey, 7> keys;
};
constexpr std::array<KeyGroup, 4> keyGroups{{
    {{-1, 0}, {SDLK_LEFT, SDLK_h, SDLK_y, SDLK_b, SDLK_KP1, SDLK_KP4, SDLK_KP7}},   // left
    {{+1, 0}, {SDLK_RIGHT, SDLK_l, SDLK_u, SDLK_n, SDLK_KP3, SDLK_KP6, SDLK_KP9}},  // right
    {{0, -1}, {SDLK_UP, SDLK_k, SDLK_y, SDLK_u, SDLK_KP7, SDLK_KP8, SDLK_KP9}},     // up
    {{0, +1}, {SDLK_DOWN, SDLK_j, SDLK_b, SDLK_n, SDLK_KP1, SDLK_KP2, SDLK_KP3}},   // down
}};

// Frames of a move: {screen-orthogonal, screen-diagonal}.
struct FrameCounts {
    std::int32_t orthogonal;
    std::int32_t diagonal;
};
constexpr FrameCounts freeMoveFrames{48, 24};
constexpr FrameCounts lungeFrames{24, 12};       // against a piece on sheet 1 or 2
constexpr FrameCounts sheet0LungeFrames{24, 8};  // against a piece on sheet 0

// View step of one fine cell, indexed [sign of offsetY + 1][sign of offsetX + 1].
constexpr ViewStep viewSteps[3][3] = {
    {{-1, -1}, {-2, 0}, {-1, +1}},  // offsetY < 0
    {{0, -2}, {0, 0}, {0, +2}},     // offsetY = 0
    {{+1, -1}, {+2, 0}, {+1, +1}},  // offsetY > 0
};

constexpr std::int32_t sign(std::int32_t v) { return (v > 0) - (v < 0); }

}  // namespace

void rotateDirection(std::int32_t& dx, std::int32_t& dy) {
    if (dx == 0 && dy == 0) return;
    // Components are taken by their sign, so a stray value cannot index past the table.
    const std::int32_t v =
        rotationTable[static_cast<std::size_t>(3 * (sign(dy) + 1) + (sign(dx) + 1))];
    dx = v % 3 - 1;
    dy = v / 3 - 1;
}

Direction readDirection(const std::uint8_t* keys) {
    Direction direction;
    for (const KeyGroup& group : keyGroups) {
        const bool down = std::any_of(group.keys.begin(), group.keys.end(),
                                      [keys](SDLKey key) { return keys[key] != 0; });
        if (!down) continue;
        direction.dx += group.effect.dx;
        direction.dy += group.effect.dy;
    }
    return direction;
}

void startMove(const GameState& state, PillarMove& move, Direction input, const MapGrid& walls) {
    if (input == Direction{}) return;
    move.crossed = false;
    Direction mapStep = input;
    rotateDirection(mapStep.dx, mapStep.dy);
    const MapCell target =
        zanpo::qv::cellAt(walls, state.playerX + mapStep.dx, state.playerY + mapStep.dy);
    move.step = input;
    const bool diagonal = input.dx != 0 && input.dy != 0;
    FrameCounts frames = freeMoveFrames;
    if (target) {
        move.intoEmptyCell = false;
        move.blocker = target;
        frames = target->sheet == 0 ? sheet0LungeFrames : lungeFrames;
    } else {
        move.intoEmptyCell = true;
    }
    move.framesLeft = diagonal ? frames.diagonal : frames.orthogonal;
}

MoveResult advanceMove(GameState& state, PillarMove& move) {
    if (move.framesLeft <= 0) return MoveResult::resting;
    move.offsetX += move.step.dx;
    move.offsetY += move.step.dy;
    --move.framesLeft;
    if (move.framesLeft > 0) return MoveResult::moving;
    if (!move.intoEmptyCell) return MoveResult::lunged;
    Direction mapStep = move.step;
    rotateDirection(mapStep.dx, mapStep.dy);
    state.playerX += mapStep.dx;
    state.playerY += mapStep.dy;
    restMove(move);
    return MoveResult::arrived;
}

void restMove(PillarMove& move) {
    move.step = {};
    move.framesLeft = 0;
    move.offsetX = 0;
    move.offsetY = 0;
    move.crossed = false;
    move.blocker.reset();
}

ViewStep viewStepOf(std::int32_t offsetX, std::int32_t offsetY) {
    return viewSteps[sign(offsetY) + 1][sign(offsetX) + 1];
}

}  // namespace game
