// The reference renderer, one blit per filled view cell over the whole canvas.
#include "oracle.h"

#include "game/movement.h"
#include "game/render.h"
#include "game/world.h"
#include "zanpo/error/error.h"

namespace render_oracle {

namespace {

// Positions are computed in 64 bits and narrowed to SDL_Rect's Sint16 only here.
Sint16 coordinate(std::int64_t value) { return static_cast<Sint16>(value); }

// Blits a sprite with its top-left corner at (x, y); a sinking sprite loses its lowest 4k rows
// and moves 4k pixels down (k = sinkFrames), and is not drawn once 4k reaches its height.
void blitSprite(SDL_Surface* sheet, const merva_image2::SpriteInfo& info, SDL_Surface* canvas,
                std::int64_t x, std::int64_t y, bool sinking, std::int32_t sinkFrames) {
    SDL_Rect source = info.rect;
    if (sinking) {
        // E.g. a 32-row sprite at k = 3 keeps 20 rows drawn 12 pixels lower; at k = 8, 4k reaches
        // 32 and nothing is drawn.
        const std::int64_t k = sinkFrames;
        const std::int64_t h = source.h;
        if (4 * k >= h) return;
        source.h = static_cast<Uint16>(h - 4 * k);
        y += 4 * k;
    }
    SDL_Rect at{coordinate(x), coordinate(y), 0, 0};
    SDL_BlitSurface(sheet, &source, canvas, &at);
}

}  // namespace

void composeViewFullCanvas(const game::GameState& state, const zanpo::qv::MapGrid& floor,
                           const zanpo::qv::MapGrid& walls, const merva_image2::TileSheets& sheets,
                           SDL_Surface* canvas, std::int32_t offsetX, std::int32_t offsetY,
                           zanpo::qv::ViewPosition pillar, bool crossed) {
    const int n = zanpo::qv::diagonalSize(floor);
    game::ViewStep step;
    // Only a crossed pillar is shifted, by the view step given by the signs of its offsets.
    if (crossed) step = game::viewStepOf(offsetX, offsetY);

    // Cleared to black first, since view cells without a sprite draw nothing.
    SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));

    const zanpo::qv::MapGrid floorView = zanpo::qv::rotateToView(floor);
    for (int p = 0; p < n; ++p) {
        for (int q = 0; q < n; ++q) {
            const zanpo::qv::MapCell cell = floorView[p][q];
            if (!cell) continue;
            const auto info = merva_image2::lookupSprite(3, cell->sprite);
            if (!info) continue;
            // View cell (p, q) is drawn at x = 16q, y = 8p + 80, less the sprite's own offsets;
            // floor sprites are always looked up in table 3.
            blitSprite(sheets[cell->sheet], *info, canvas, 16 * q - info->offsetX,
                       8 * p + 80 - info->offsetY, false, state.sinkFrames);
        }
    }

    // The walls are tripled onto the fine grid before turning, so each wall cell sits at a fine
    // centre like the pillar's.
    const zanpo::qv::MapGrid objects = zanpo::qv::rotateToView(merva_image2::expandByThree(walls));
    for (int p = 0; p < n; ++p) {
        for (int q = 0; q < n; ++q) {
            // Drawn before the object in the same view cell, so that object covers it; offsetX
            // counts units of two pixels.
            if (p == pillar.row + step.rows && q == pillar.column + step.columns) {
                const merva_image2::SpriteInfo info = *merva_image2::lookupSprite(0, 16);
                blitSprite(
                    sheets[0], info, canvas, 16 * q - info.offsetX + 2 * std::int64_t{offsetX},
                    8 * p + 80 - info.offsetY + offsetY, state.sinkMode == 1, state.sinkFrames);
            }
            const zanpo::qv::MapCell cell = zanpo::qv::cellAt(objects, q, p);
            if (!cell) continue;
            std::optional<merva_image2::SpriteInfo> info;
            // Only sheets 0 to 2 are expected in the wall map; any other sheet throws.
            switch (cell->sheet) {
                case 0:
                case 1:
                case 2:
                    info = merva_image2::lookupSprite(cell->sheet, cell->sprite);
                    break;
                default:
                    throw zanpo::Error("assert");
            }
            if (!info) continue;
            // Only sheet-2 sprites 7 and 8 count as the arch, which sinks in sink mode 2.
            const bool arch = cell->sheet == 2 && (cell->sprite == 7 || cell->sprite == 8);
            blitSprite(sheets[cell->sheet], *info, canvas, 16 * q - info->offsetX,
                       8 * p + 80 - info->offsetY, state.sinkMode == 2 && arch, state.sinkFrames);
        }
    }
}

void drawSceneFullCanvas(SDL_Surface* screen, const game::GameState& state,
                         const zanpo::qv::MapGrid& walls, const zanpo::qv::MapGrid& floor,
                         const merva_image2::TileSheets& sheets, SDL_Surface* canvas,
                         std::int32_t offsetX, std::int32_t offsetY, bool crossed) {
    const auto rows = static_cast<std::int32_t>(walls.size());
    const zanpo::qv::ViewPosition pillar =
        zanpo::qv::toViewPosition(3 * state.playerX + 1, 3 * state.playerY + 1, 3 * rows);
    composeViewFullCanvas(state, floor, walls, sheets, canvas, offsetX, offsetY, pillar, crossed);

    // Places the canvas so the pillar's cell lands near the screen centre; e.g. pillar (38, 35)
    // with zero offsets on a 320 x 240 screen gives x = 160 - 560 - 16 = -416 and y = 120 - 304 -
    // 48 = -232.
    SDL_Rect at{coordinate(screen->w / 2 - 16 * std::int64_t{pillar.column} -
                           2 * std::int64_t{offsetX} - 16),
                coordinate(screen->h / 2 - 8 * std::int64_t{pillar.row} - offsetY - 48), 0, 0};
    // Cleared first so screen areas the canvas does not cover stay black.
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0));
    SDL_BlitSurface(canvas, nullptr, screen, &at);
}

}  // namespace render_oracle
