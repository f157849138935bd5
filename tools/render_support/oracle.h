// The reference renderer: repaints the whole canvas every frame, plainly, exactly as the game's
// frame is defined; the game's renderer must put the very same pixels on the screen.
#pragma once

#include "game/state.h"
#include "merva_image2/merva_image2.h"
#include "zanpo/qv/qv.h"

#include <SDL/SDL.h>

#include <cstdint>

namespace render_oracle {

// Clears the whole canvas and paints every floor tile, every wall piece and the pillar on it,
// sinking as state's sinkMode and sinkFrames say; throws zanpo::Error("assert") on reaching a
// wall cell whose sheet is not 0, 1 or 2.
void composeViewFullCanvas(const game::GameState& state, const zanpo::qv::MapGrid& floor,
                           const zanpo::qv::MapGrid& walls, const merva_image2::TileSheets& sheets,
                           SDL_Surface* canvas, std::int32_t offsetX, std::int32_t offsetY,
                           zanpo::qv::ViewPosition pillar, bool crossed);

// One frame with the pillar on state's (playerX, playerY): the full canvas pass, then a black
// screen with the whole canvas blitted onto it.
void drawSceneFullCanvas(SDL_Surface* screen, const game::GameState& state,
                         const zanpo::qv::MapGrid& walls, const zanpo::qv::MapGrid& floor,
                         const merva_image2::TileSheets& sheets, SDL_Surface* canvas,
                         std::int32_t offsetX, std::int32_t offsetY, bool crossed);

}  // namespace render_oracle
