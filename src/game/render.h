// The quarter-view scene renderer: one frame of floor, wall pieces and pillar, seen through a
// window that follows the pillar, and the sinking animation of the endings.
#pragma once

#include "game/dimensions.h"
#include "game/state.h"
#include "merva_image2/merva_image2.h"
#include "zanpo/qv/qv.h"

#include <SDL/SDL.h>

#include <cstdint>
#include <optional>

namespace game {

// Draws one frame on `screen` (any pixel format): the screen is filled black and the canvas is
// put on it so that the pillar's anchor lands on screen pixel (W/2 - 16, H/2 + 32). The pillar
// stands on wall-map cell (playerX, playerY) of state and sinks as state's sinkMode and
// sinkFrames say (drawing counts no frame: see countSinkingFrame); offsetX (units of two pixels
// to the right) and offsetY (pixels down) are its move's progress; with `crossed` it is drawn one
// fine cell further along its offset. Reads state only. The caller flips the screen.
//
// `canvas` is the game's off-screen surface of canvasWidth(n) x canvasHeight(n) pixels (n the
// diagonal size of the floor map), made with the screen's depth and the RGBA channel masks.
// The screen gets exactly the pixels that repainting the whole canvas (composeView, in
// game/render_tools.h) and blitting
// it would give, but only what reaches the screen is drawn, and what the canvas holds after a
// frame is left undefined. The floor map must be three times the wall map each way; wall cells
// beyond the floor's diagonal size in the view grid are never drawn.
//
// Throws zanpo::Error("assert") before touching the screen when a wall cell inside the scanned
// view grid names a sheet other than 0, 1 or 2, wherever it lies. Sprites that the catalogue
// does not know, and cells of sheets that are not loaded, are skipped.
//
// How it stays fast and exact. The maps and sheets never change during a run, so the renderer
// keeps, in its own module state: the wall pieces in drawing order with their catalogue records;
// the floor layer painted once on a surface of the canvas's format; the same layer and every
// sprite as the screen shows them, made by blitting them through the canvas's format onto black
// screen-format surfaces with SDL itself (the canvas always reaches a screen just filled black,
// so each screen pixel depends on one canvas pixel only). A frame is then the visible part of the
// floor picture and the spans of the visible sprites' pictures, copied row by row. A sprite whose
// pixels blend with what lies under it (a sheet with SDL_SRCALPHA) has no picture; frames that
// show one, and canvases with a clip rectangle or run-length encoding, are drawn through the
// canvas with SDL's blits instead, limited to the visible part.
// Everything kept is made again when what it was made from changes: the maps' contents (compared
// cell by cell every frame, so a map rebuilt at the same address is never mistaken for the old
// one), the identity of the TileSheets, and the canvas's and the screen's size, pixel format,
// palette and blit settings. This keeps the drawScene signature and needs no scene object from
// the caller. Main thread only.
void drawScene(SDL_Surface* screen, const GameState& state, const zanpo::qv::MapGrid& walls,
               const zanpo::qv::MapGrid& floor, const merva_image2::TileSheets& sheets,
               SDL_Surface* canvas, std::int32_t offsetX, std::int32_t offsetY, bool crossed);

// What of the state and the move a frame's picture depends on. drawScene reads them through this
// only: two frames of equal views, drawn on the same screen from the same maps, sheets and canvas,
// are the same picture.
struct FrameView {
    std::int32_t playerX = 0, playerY = 0;
    std::int32_t sinkMode = 0, sinkFrames = 0;
    std::int32_t offsetX = 0, offsetY = 0;
    bool crossed = false;
    friend bool operator==(const FrameView&, const FrameView&) = default;
};
FrameView frameViewOf(const GameState& state, std::int32_t offsetX, std::int32_t offsetY,
                      bool crossed);

// What draws a frame for the frame loop: drawScene, or a caller's function that watches the
// frames and passes them on to drawScene.
using SceneDrawer = decltype(&drawScene);

// The screen pixels the pillar covers at rest on a screen of width x height pixels, where
// drawScene puts it: the bounding rectangle of its sprite's visible pixels (those of alpha above 0
// on a sheet blended by its alpha channel, else those not of the sheet's colour key). Empty (w and
// h 0) when the pillar's sheet is not loaded, cannot be locked or shows nothing there.
SDL_Rect pillarArea(const merva_image2::TileSheets& sheets, int width, int height);

}  // namespace game
