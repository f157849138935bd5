// For tools and tests only (the game draws through drawScene): the renderer's canvas pass on its
// own, which paints the whole map the way a frame sees it.
#pragma once

#include "game/render.h"

#include <optional>

namespace game {

// The canvas pass, sinking as state says: paints the canvas pixels inside `region` (canvas
// coordinates; the whole canvas when absent; always within the canvas's clip rectangle) exactly
// as a full repaint would: black, the floor layer, then the wall pieces row by row, left to
// right, with the pillar (sheet 0, sprite 16) drawn at view cell `pillar` (one fine cell further
// along its offset when crossed) before a piece sharing that cell. View cell (p, q) anchors at
// canvas pixel (viewCellWidth q, viewRowHeight p + viewTopMargin). Canvas pixels outside the
// region are left as they were. Throws zanpo::Error("assert") as drawScene does, before drawing.
void composeView(const GameState& state, const zanpo::qv::MapGrid& floor,
                 const zanpo::qv::MapGrid& walls, const merva_image2::TileSheets& sheets,
                 SDL_Surface* canvas, std::int32_t offsetX, std::int32_t offsetY,
                 zanpo::qv::ViewPosition pillar, bool crossed,
                 std::optional<SDL_Rect> region = std::nullopt);

}  // namespace game
