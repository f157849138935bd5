// Cost of one frame of the game's renderer, of the full-canvas repaint it replaces, and of one
// plain 320 x 240 blit onto the screen, on the game's sheets and a seeded map, the pillar walking.
#include "game/dimensions.h"
#include "game/movement.h"
#include "game/random_tools.h"
#include "game/render.h"
#include "game/world.h"
#include "oracle.h"
#include "test_scene.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace render_test;

// Where the pillar is and how far its move has gone, frame by frame.
struct Frame {
    std::int32_t x, y, offsetX, offsetY;
};

// A seeded map, the game's sheets, a 32-bit screen like the X11 display and the game's canvas,
// and a few hundred frames of the pillar walking about, bumping into the ring now and then.
struct Walk {
    Walk() : sheets(loadRealSheets(&missing)), screen(makeScreen32()) {
        game::seedGameRandom(2024);
        floor = game::generateFloor(game::floorMapSize, game::floorMapSize);
        walls = game::generateWalls(game::wallMapSize, game::wallMapSize);
        canvas = makeCanvas(screen.get(), floor);

        constexpr std::array<game::Direction, 10> route = {
            {{1, 0}, {1, 0}, {0, 1}, {1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}}};
        game::GameState walker;
        game::PillarMove move;
        for (std::size_t pass = 0, next = 0; frames.size() < 2000; ++pass) {
            if (move.framesLeft == 0)
                game::startMove(walker, move, route[next++ % route.size()], walls);
            if (game::advanceMove(walker, move) == game::MoveResult::lunged) game::restMove(move);
            frames.push_back({walker.playerX, walker.playerY, move.offsetX, move.offsetY});
        }
    }

    // Frame i of the walk (round and round), and the pillar's place in `state`.
    const Frame& place(std::size_t i) {
        const Frame& frame = frames[i % frames.size()];
        state.playerX = frame.x;
        state.playerY = frame.y;
        return frame;
    }

    std::string missing;
    std::optional<merva_image2::TileSheets> sheets;
    MapGrid floor, walls;
    UniqueSurface screen, canvas;
    std::vector<Frame> frames;
    game::GameState state;
};

Walk& walk() {
    static Walk w;
    return w;
}

void BM_DrawScene(benchmark::State& state) {
    Walk& w = walk();
    if (!w.sheets) return state.SkipWithError(("missing " + w.missing).c_str());
    std::size_t i = 0;
    for (auto _ : state) {
        const Frame& f = w.place(i++);
        game::drawScene(w.screen.get(), w.state, w.walls, w.floor, *w.sheets, w.canvas.get(),
                        f.offsetX, f.offsetY, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawScene);

void BM_DrawSceneFullCanvas(benchmark::State& state) {
    Walk& w = walk();
    if (!w.sheets) return state.SkipWithError(("missing " + w.missing).c_str());
    std::size_t i = 0;
    for (auto _ : state) {
        const Frame& f = w.place(i++);
        render_oracle::drawSceneFullCanvas(w.screen.get(), w.state, w.walls, w.floor, *w.sheets,
                                           w.canvas.get(), f.offsetX, f.offsetY, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawSceneFullCanvas);

// The yardstick: one plain 320 x 240 blit of a surface of the screen's own pixel format, no
// colour key and no alpha, covering the whole screen.
void BM_ScreenBlit(benchmark::State& state) {
    Walk& w = walk();
    const SDL_PixelFormat* f = w.screen->format;
    const UniqueSurface picture{SDL_CreateRGBSurface(SDL_SWSURFACE, w.screen->w, w.screen->h,
                                                     f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask,
                                                     f->Amask)};
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGB(picture->format, 90, 160, 60));
    for (auto _ : state) {
        SDL_Rect at{0, 0, 0, 0};
        SDL_BlitSurface(picture.get(), nullptr, w.screen.get(), &at);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScreenBlit);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
