// The game main: start-up in its fixed order, one frame per pass of the loop, shut-down.
#include "game/main_loop.h"

#include <SDL/SDL.h>
#include <SDL/SDL_keysym.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <memory>

#include "game/bump.h"
#include "game/dimensions.h"
#include "game/options.h"
#include "game/story.h"
#include "platform/platform.h"
#include "zanpo/error/error.h"
#include "zanpo/image/image.h"
#include "zanpo/init/init.h"

namespace game {
namespace {

constexpr const char* title = "ヌルベロ";
constexpr const char* iconPath = "data/images/icon.bmp";
constexpr const char* musicPath = "data/sounds/soleno439b1-4.ogg";
constexpr const char* tileDirectory = "data/images";

constexpr int loopForever = -1;

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using MusicHandle = std::unique_ptr<Mix_Music, MusicDeleter>;

// The background music, looped without end. When the audio device did not open there is nothing
// to play it on and the game goes on silently (empty handle); when it did, music that cannot be
// played, the file missing or unreadable included, is "failed bgm".
MusicHandle startMusic() {
    if (!zanpo::init::audioOpen()) return {};
    MusicHandle music{Mix_LoadMUS(musicPath)};
    if (Mix_PlayMusic(music.get(), loopForever) < 0) throw zanpo::Error("failed bgm");
    return music;
}

// The qvmap: canvasWidth x canvasHeight of the floor map's view grid (gameCanvasWidth x
// gameCanvasHeight for the game's floor), in the screen's depth with the canvas channel masks.
zanpo::image::UniqueSurface createCanvas(const SDL_Surface* screen, const MapGrid& floor) {
    const int n = zanpo::qv::diagonalSize(floor);
    const zanpo::image::RGBAMask& mask = zanpo::image::getRGBAMask();
    zanpo::image::UniqueSurface canvas{
        SDL_CreateRGBSurface(0, canvasWidth(n), canvasHeight(n), screen->format->BitsPerPixel,
                             mask.Rmask, mask.Gmask, mask.Bmask, mask.Amask)};
    if (!canvas) throw zanpo::Error("failed qvmap");
    return canvas;
}

// Boxes are placed so that the pillar, who speaks most, stays in view.
void keepPillarInView(const merva_image2::TileSheets& sheets, const SDL_Surface* screen) {
    const SDL_Rect pillar = pillarArea(sheets, screen->w, screen->h);
    platform::setSpeakerArea({pillar.x, pillar.y, pillar.w, pillar.h});
}

// The frame loop, one frame per pass, until a quit event (at the top of the pass after it was
// seen), Alt+F4 (at once, nothing drawn), an ending (from inside the pass) or a close request
// noticed in a box (right after the box).
void playLoop(GameState& state, Scene& scene) {
    bool quit = false;
    PillarMove move;
    while (!quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_QUIT) {
                quit = true;
            } else if (event.type == SDL_KEYDOWN &&
                       togglesFullscreen(event.key.keysym.sym, event.key.keysym.mod)) {
                zanpo::init::toggleFullscreen();
            } else {
                zanpo::init::handleWindowEvent(event);
            }
        }

        const Uint8* keys = SDL_GetKeyState(nullptr);
        if (altF4Held(keys)) return;

        const Direction input = readDirection(keys);
        if (move.framesLeft == 0 && input != Direction{})
            startMove(state, move, input, scene.walls);
        if (move.framesLeft != 0 && advanceMove(state, move) == MoveResult::lunged) {
            if (applyBump(state, move.blocker, scene, move) || state.closing) return;
            restMove(move);
        }

        presentFrame(state, scene, move);
        if (!state.prologueShown) {
            state.prologueShown = true;
            showPrologue(state);
            if (state.closing) return;
        }
    }
}

// Everything the loop needs, held until it ends; freed here, before the media libraries stop.
void play(GameState& state, SDL_Surface* screen, SceneDrawer draw) {
    const MusicHandle music = startMusic();
    const merva_image2::TileSheets sheets = merva_image2::loadTileSheets(tileDirectory);
    const MapGrid floor = generateFloor(floorMapSize, floorMapSize);
    const MapGrid walls = generateWalls(wallMapSize, wallMapSize);
    const zanpo::image::UniqueSurface canvas = createCanvas(screen, floor);
    keepPillarInView(sheets, screen);
    Scene scene{screen, walls, floor, sheets, canvas.get(), draw};
    playLoop(state, scene);
}

}  // namespace

bool altF4Held(const std::uint8_t* keys) {
    return keys[SDLK_F4] != 0 && (keys[SDLK_LALT] != 0 || keys[SDLK_RALT] != 0);
}

std::int32_t gameMain(const std::vector<std::string>& arguments) {
    GameState state;
    return playGame(state, arguments);
}

std::int32_t playGame(GameState& state, const std::vector<std::string>& arguments,
                      SceneDrawer draw) {
    zanpo::init::initMedia();
    zanpo::init::setCaption(title, iconPath, 0, 0);
    const ScaleChoice choice =
        chooseScale(arguments, zanpo::init::desktopSize(), {screenWidth, screenHeight});
    if (!choice.complaint.empty()) std::fprintf(stderr, "%s\n", choice.complaint.c_str());
    // The picture the game draws; the media layer shows it in the window, scaled.
    SDL_Surface* const screen = zanpo::init::setVideoMode(screenWidth, screenHeight, choice.scale);
    play(state, screen, draw);
    zanpo::init::quitMedia();
    return 0;
}

}  // namespace game
