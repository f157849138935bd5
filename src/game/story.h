// The game's told sequences: the prologue over the first frame, and the cracked and arch endings.
#pragma once

#include <SDL/SDL.h>

#include <optional>

#include "game/movement.h"
#include "game/render.h"
#include "game/speech.h"
#include "game/state.h"
#include "merva_image2/merva_image2.h"

namespace game {

// What a frame is drawn from: drawScene's arguments other than the state and the move, and what
// draws it. The surfaces, maps and sheets are borrowed, not owned; gameMain holds them for the
// whole run and they do not change during it.
struct Scene {
    SDL_Surface* screen;
    const MapGrid& walls;
    const MapGrid& floor;
    const merva_image2::TileSheets& sheets;
    SDL_Surface* canvas;
    SceneDrawer draw = drawScene;
    // The view the screen shows as draw left it; empty before the first frame and once anything
    // else has drawn on the screen.
    std::optional<FrameView> drawn = std::nullopt;
};

// One frame: countSinkingFrame, the scene's draw of state with the move's offsets and crossed
// flag, handed to the window (zanpo::init::present), then a 5 ms pause. A frame of the view the
// screen already shows is not drawn again: the same picture is handed to the window once more
// (zanpo::init::presentAgain), so the game at rest does no more than it must.
void presentFrame(GameState& state, Scene& scene, const PillarMove& move);

// The prologue's three boxes, one after the other.
void showPrologue(GameState& state);

// The 20th bump: a beep, the pillar sinks out of sight over 24 frames (sinkMode 1), two
// epilogue boxes. move is the finished lunge, whose offsets the frames keep.
// Both endings stop where they are once the game is closing (goesOn, asked before every frame,
// fade step and box).
void playCrackedEnding(GameState& state, Scene& scene, PillarMove& move);

// The arch's fifth bump: the arch sinks over 24 frames (sinkMode 2), the pillar crosses and walks
// on for 16 frames, the screen fades from white to black in 256 steps, five epilogue boxes.
// move is the lunge that broke the arch; its offsets and crossed flag are changed.
void playArchEnding(GameState& state, Scene& scene, PillarMove& move);

// The pillar passing the fallen arch: crossed set, then with (rows, columns) = viewStepOf of the
// offsets, offsetX less 2 * columns and offsetY less 2 * rows.
// After an upward lunge (0, -24) becomes (0, -20); after an up-right one (12, -12) becomes (10,
// -10).
void crossArch(PillarMove& move);

}  // namespace game
