// The headless game harness: SDL call wrappers that record frames and script keys, and helpers to
// plan walks.
#include "harness.h"

#include <SDL/SDL_mixer.h>

#include <ostream>
#include <string>
#include <type_traits>
#include <utility>

#include "game/dimensions.h"
#include "game/main_loop.h"
#include "game/random.h"
#include "game/render.h"
#include "merva_image2/merva_image2.h"
#include "zanpo/image/image.h"
#include "zanpo/init/init.h"

// The real functions behind the wrapped names (GNU ld --wrap). zanpo::init::present and
// presentAgain are wrapped by their mangled names; the build passes the names in (PRESENT_WRAP,
// PRESENT_REAL, PRESENT_AGAIN_WRAP, PRESENT_AGAIN_REAL). The names encode the signature below: the
// compiler holds both functions to it, so a change of the signature stops the build here rather
// than leaving a wrapper unused.
static_assert(std::is_same_v<decltype(&zanpo::init::present), void (*)(SDL_Surface*)>,
              "zanpo::init::present changed: update present_symbol in tests/game/CMakeLists.txt");
static_assert(std::is_same_v<decltype(&zanpo::init::presentAgain), void (*)(SDL_Surface*)>,
              "zanpo::init::presentAgain changed: update present_again_symbol in "
              "tests/game/CMakeLists.txt");
extern "C" {
// Declared with C linkage so that the mangled names the build substitutes for PRESENT_REAL and
// PRESENT_AGAIN_REAL are not mangled again; each wrapper below calls its real function before
// recording.
void PRESENT_REAL(SDL_Surface* picture);
void PRESENT_AGAIN_REAL(SDL_Surface* picture);
// Under ld --wrap, each __real_ name resolves to the original library function, so these pass
// calls on to SDL and the mixer.
void __real_SDL_Delay(Uint32 ms);
Uint8* __real_SDL_GetKeyState(int* numkeys);
int __real_SDL_FillRect(SDL_Surface* target, SDL_Rect* rect, Uint32 colour);
SDL_Surface* __real_SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth,
                                         Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask);
void __real_SDL_WM_SetCaption(const char* title, const char* icon);
SDL_Surface* __real_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags);
int __real_Mix_PlayMusic(Mix_Music* music, int loops);
}

namespace harness {
namespace {

// The wall map is square, so this count bounds both the rows and the columns in findSeed and
// approachOf.
constexpr int wallRows = game::wallMapSize;

// What the wrappers record while a game runs.
struct Recording {
    // Every wrapper checks this before recording; play sets it and its Stop guard clears it, even
    // when the game throws.
    bool active = false;
    Options options;
    KeyScript keys;
    FlipHook onFlip;
    Run run;
    game::GameState state;  // the running game's
    Frame pending;          // filled between two flips
    Frame last;             // the last flip's record (kept also when frames are not)
    // drawAndRecord sets this around drawScene so that __wrap_SDL_FillRect ignores the fills
    // drawScene makes itself.
    bool insideDrawScene = false;
    SDL_Surface* screen = nullptr;  // the picture the game draws into, once it has shown one
};

// A function-local static, built on first use, shared by play and every wrapper.
Recording& recording() {
    static Recording r;
    return r;
}

// Raised by the next Mix_PlayMusic instead of playing; null when it plays.
std::exception_ptr& musicFailure() {
    static std::exception_ptr failure;
    return failure;
}

// Only calls made during a run are logged; calls made outside play are passed on without a record.
void recordSetUpCall(std::string call) {
    Recording& r = recording();
    if (r.active) r.run.setUpCalls.push_back(std::move(call));
}

// Returns all zeros when the surface cannot be locked; the pixel is read under the lock and
// converted through the surface's format after unlocking.
std::array<Uint8, 3> centreColour(SDL_Surface* screen) {
    std::array<Uint8, 3> rgb{};
    if (SDL_LockSurface(screen) != 0) return rgb;
    const Uint32 pixel =
        zanpo::image::getPixel(screen, game::screenWidth / 2, game::screenHeight / 2);
    SDL_UnlockSurface(screen);
    SDL_GetRGB(pixel, screen->format, &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
}

// The frame loop's drawer: records the move of the frame and draws it.
void drawAndRecord(SDL_Surface* screen, const game::GameState& state,
                   const zanpo::qv::MapGrid& walls, const zanpo::qv::MapGrid& floor,
                   const merva_image2::TileSheets& sheets, SDL_Surface* canvas,
                   std::int32_t offsetX, std::int32_t offsetY, bool crossed) {
    Recording& r = recording();
    if (r.active) {
        r.pending.offset = Point{offsetX, offsetY};
        r.pending.crossed = crossed;
    }
    r.insideDrawScene = true;
    game::drawScene(screen, state, walls, floor, sheets, canvas, offsetX, offsetY, crossed);
    r.insideDrawScene = false;
}

// A frame handed to the window; `again` for the picture of the previous one handed once more,
// which was drawn with that frame's move.
void recordFlip(SDL_Surface* screen, bool again) {
    // Outside a run a flip leaves nothing behind, not even the screen pointer.
    Recording& r = recording();
    if (!r.active) return;
    r.screen = screen;
    // Taking pending and resetting it makes fills and offsets gathered after this flip belong to
    // the next frame.
    Frame frame = std::move(r.pending);
    r.pending = {};
    // A frame handed again was not drawn by drawScene, so it borrows the previous flip's move; if
    // drawScene did run since, its own offset wins.
    if (again && !frame.offset) {
        frame.offset = r.last.offset;
        frame.crossed = r.last.crossed;
    }
    // The pass count rises at each keyboard read, so every flip within one loop pass carries the
    // same number.
    frame.pass = r.run.passes;
    frame.player = {r.state.playerX, r.state.playerY};
    frame.sinkMode = r.state.sinkMode;
    frame.sinkFrames = r.state.sinkFrames;
    frame.boxesBefore = dialog_recorder::boxes().size();
    frame.beepsBefore = dialog_recorder::beeps().size();
    frame.centre = centreColour(screen);
    frame.again = again;
    const SDL_PixelFormat& format = *screen->format;
    // Overwritten at every flip, so the Run ends with the last flip's format; the palette is
    // filled only for palettized surfaces and stays empty otherwise.
    PictureFormat& shown = r.run.pictureFormat;
    shown = {screen->w,    screen->h,    format.BitsPerPixel, format.Rmask,
             format.Gmask, format.Bmask, format.Amask,        {}};
    if (format.palette != nullptr) {
        shown.palette.assign(format.palette->colors,
                             format.palette->colors + format.palette->ncolors);
    }
    // last is stored before any picture is copied, so it never carries pixels, even when frames
    // are not kept.
    r.last = frame;
    if (r.options.keepFrames && r.options.keepPicture && r.options.keepPicture(frame))
        frame.picture = rgbPixels(screen);
    // The hook sees the frame, picture included, before it is moved into the stored frames.
    if (r.onFlip) r.onFlip(frame);
    if (r.options.keepFrames) r.run.frames.push_back(std::move(frame));
}

}  // namespace

const game::GameState& gameState() { return recording().state; }

const SDL_Surface* shownPicture() { return recording().screen; }

// Returns an empty vector when the lock fails; otherwise it holds w*h entries in row order. For
// example, red 0x12, green 0x34 and blue 0x56 pack to 0x123456.
std::vector<std::uint32_t> rgbPixels(SDL_Surface* surface) {
    std::vector<std::uint32_t> pixels;
    if (SDL_LockSurface(surface) != 0) return pixels;
    pixels.reserve(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            Uint8 r = 0, g = 0, b = 0;
            SDL_GetRGB(zanpo::image::getPixel(surface, x, y), surface->format, &r, &g, &b);
            pixels.push_back(std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b);
        }
    }
    SDL_UnlockSurface(surface);
    return pixels;
}

void stopMedia() {
    // The mixer counts its openings and closes the device at the last Mix_CloseAudio.
    while (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) Mix_CloseAudio();
    zanpo::init::quitMedia();
}

void PrintTo(const Point& point, std::ostream* out) {
    *out << '(' << point.x << ", " << point.y << ')';
}

void failNextMusicWith(std::exception_ptr failure) { musicFailure() = std::move(failure); }

void requestClose() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// The order matters: stopMedia first so the game starts the libraries afresh, then the whole
// Recording is replaced (state, last frame and screen pointer included), the box hook is
// installed, and only then does the game run.
Run play(KeyScript keys, FlipHook onFlip, Options options) {
    stopMedia();
    Recording& r = recording();
    r = Recording{};
    r.active = true;
    r.options = options;
    r.keys = std::move(keys);
    r.onFlip = std::move(onFlip);
    dialog_recorder::clear();
    // Each box is stored with the passes, stored frames and beeps so far; because the size is at
    // least 1 after the push, a closeAtBox of 0 never matches.
    dialog_recorder::onBox([](const dialog_recorder::Box& box) {
        Recording& rec = recording();
        if (!rec.active) return;
        rec.run.boxes.push_back(
            {box, rec.run.passes, rec.run.frames.size(), dialog_recorder::beeps().size()});
        if (rec.run.boxes.size() == rec.options.closeAtBox) requestClose();
    });

    // Its destructor clears active on every way out of play, the exception path included, so later
    // SDL calls pass straight through while gameState stays readable.
    struct Stop {
        ~Stop() { recording().active = false; }
    } stop;
    r.run.result = game::playGame(r.state, r.options.arguments, drawAndRecord);
    r.run.beeps = dialog_recorder::beeps().size();
    r.run.state = r.state;
    // The Recording keeps a moved-from run until the next play resets it.
    return std::move(r.run);
}

// The floor is drawn from the random source before the walls, so the wall map for a seed depends
// on this order of calls.
World worldForSeed(std::uint32_t seed) {
    game::seedGameRandom(seed);
    World world;
    world.floor = game::generateFloor(game::floorMapSize, game::floorMapSize);
    world.walls = game::generateWalls(game::wallMapSize, game::wallMapSize);
    return world;
}

// Tries seeds 1 to 2000 in order, scanning each wall map row by row, so the result is the lowest
// matching seed and, within it, the first match in row order. Empty cells are never passed to
// wanted; if nothing matches, the result is nullopt.
std::optional<SeededCell> findSeed(const std::function<bool(Point, const game::Piece&)>& wanted) {
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        const game::MapGrid walls = worldForSeed(seed).walls;
        for (std::int32_t y = 0; y < wallRows; ++y) {
            for (std::int32_t x = 0; x < wallRows; ++x) {
                const game::MapCell& cell =
                    walls[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (cell && wanted({x, y}, *cell)) return SeededCell{seed, {x, y}, *cell};
            }
        }
    }
    return std::nullopt;
}

// The edge is chosen with the top and bottom rows checked first, so a corner is approached along
// y; a cell on no edge falls to the last branch. For example, with last = 11, cell (0, 5) gives
// stand (1, 5) and key y.
Approach approachOf(Point c) {
    const std::int32_t last = wallRows - 1;
    if (c.y == 0) return {{c.x, 1}, SDLK_u};            // map step (0, -1): screen up-right
    if (c.y == last) return {{c.x, last - 1}, SDLK_b};  // (0, +1): down-left
    if (c.x == 0) return {{1, c.y}, SDLK_y};            // (-1, 0): up-left
    return {{last - 1, c.y}, SDLK_n};                   // (+1, 0): down-right
}

// Each key steps one cell toward the target, all x steps before any y step; the result is empty
// when from equals to. For example, (6, 6) to (1, 3) gives five y then three u.
std::vector<SDLKey> walkKeys(Point from, Point to) {
    std::vector<SDLKey> keys;
    for (std::int32_t x = from.x; x != to.x; x += to.x > x ? 1 : -1)
        keys.push_back(to.x > x ? SDLK_n : SDLK_y);
    for (std::int32_t y = from.y; y != to.y; y += to.y > y ? 1 : -1)
        keys.push_back(to.y > y ? SDLK_b : SDLK_u);
    return keys;
}

// Rows 1 to 10 keep the cell off the top and bottom rows, so approachOf takes the column branch:
// column 0 stands at (1, y) and pushes with y, column 11 stands at (10, y) and pushes with n.
std::optional<TwentyBumps> twentyBumpsInColumn(std::int32_t column) {
    const auto found = findSeed([column](Point c, const game::Piece& p) {
        return c.x == column && c.y >= 1 && c.y <= 10 && p.sheet == 0;
    });
    if (!found) return std::nullopt;
    const Approach approach = approachOf(found->cell);
    // The walk starts from (6, 6), and the 20 pushes are appended after it.
    TwentyBumps bumps{found->seed, approach.stand, walkKeys({6, 6}, approach.stand)};
    bumps.steps.insert(bumps.steps.end(), 20, approach.push);
    return bumps;
}

Route::Route(std::vector<SDLKey> steps, bool closeAfterwards)
    : steps_(std::move(steps)), closeAfterwards_(closeAfterwards) {}

// Compares the pillar's position and durability with the previous call's: any change advances to
// the next step. A step whose move changes none of the three keeps its key held.
void Route::operator()(int pass, std::uint8_t* keys) {
    const game::GameState& game = gameState();
    const std::array<std::int32_t, 3> state{game.playerX, game.playerY, game.durability};
    if (last_ && *last_ != state) ++next_;  // the move of the previous step ended in the last pass
    last_ = state;
    // Releasing every route key first leaves at most one of them held in any pass.
    for (SDLKey key : steps_) keys[key] = 0;
    if (next_ < steps_.size()) {
        keys[steps_[next_]] = 1;
        // starts_ grows once per step, at the first pass its key is held.
        if (starts_.size() == next_) starts_.push_back(pass);
    } else if (closeAfterwards_ && !closed_) {
        requestClose();
        closed_ = true;
    }
}

std::filesystem::path dataDirectory() { return NURUBERO_DATA_DIR; }

std::vector<dialog_recorder::Box> boxesOf(const Run& run) {
    std::vector<dialog_recorder::Box> boxes;
    for (const Box& seen : run.boxes) boxes.push_back(seen.box);
    return boxes;
}

dialog_recorder::Box boxOf(const expected::Said& said) {
    return {0, std::string(said.text), std::string(said.caption), 0};
}

std::vector<dialog_recorder::Box> boxesOf(std::initializer_list<expected::Said> said) {
    std::vector<dialog_recorder::Box> boxes;
    for (const expected::Said& line : said) boxes.push_back(boxOf(line));
    return boxes;
}

const std::vector<dialog_recorder::Box> prologueBoxes = boxesOf(expected::prologue);

}  // namespace harness

// The wrappers. Calls made while no game runs pass straight through.
extern "C" {

// The count rises before the script runs, so the script sees pass 1 first. Past maxPasses, a close
// is requested once and cutOff is set, while the script keeps running.
Uint8* __wrap_SDL_GetKeyState(int* numkeys) {
    Uint8* keys = __real_SDL_GetKeyState(numkeys);
    harness::Recording& r = harness::recording();
    if (!r.active) return keys;
    const int pass = ++r.run.passes;
    if (pass > r.options.maxPasses && !r.run.cutOff) {
        r.run.cutOff = true;
        harness::requestClose();
    }
    if (r.keys) r.keys(pass, keys);
    return keys;
}

// The real present runs first, so the centre colour and any copied picture come from what was just
// presented.
void PRESENT_WRAP(SDL_Surface* screen) {
    PRESENT_REAL(screen);
    harness::recordFlip(screen, false);
}

void PRESENT_AGAIN_WRAP(SDL_Surface* screen) {
    PRESENT_AGAIN_REAL(screen);
    harness::recordFlip(screen, true);
}

// A pause is stored only when frames are kept, and slept only outside a run or when realDelays is
// set.
void __wrap_SDL_Delay(Uint32 ms) {
    harness::Recording& r = harness::recording();
    if (r.active && r.options.keepFrames) r.run.delays.push_back(ms);
    if (!r.active || r.options.realDelays) __real_SDL_Delay(ms);
}

// Only a surface of exactly the canvas size is refused, and only during a run with refuseCanvas
// set; every other surface is created as asked.
SDL_Surface* __wrap_SDL_CreateRGBSurface(Uint32 flags, int width, int height, int depth,
                                         Uint32 rMask, Uint32 gMask, Uint32 bMask, Uint32 aMask) {
    const harness::Recording& r = harness::recording();
    if (r.active && r.options.refuseCanvas && width == game::gameCanvasWidth &&
        height == game::gameCanvasHeight) {
        return nullptr;
    }
    return __real_SDL_CreateRGBSurface(flags, width, height, depth, rMask, gMask, bMask, aMask);
}

void __wrap_SDL_WM_SetCaption(const char* title, const char* icon) {
    harness::recordSetUpCall("SDL_WM_SetCaption");
    __real_SDL_WM_SetCaption(title, icon);
}

// The call is logged before the depth is replaced; the width, height and flags are passed on as
// the game gave them.
SDL_Surface* __wrap_SDL_SetVideoMode(int width, int height, int bpp, Uint32 flags) {
    harness::recordSetUpCall("SDL_SetVideoMode");
    const harness::Recording& r = harness::recording();
    if (r.active && r.options.videoDepth != 0) bpp = r.options.videoDepth;
    return __real_SDL_SetVideoMode(width, height, bpp, flags);
}

// The call is logged before a pending failure is raised, and the exchange clears it, so only one
// call fails. The failure check does not depend on a run being active.
int __wrap_Mix_PlayMusic(Mix_Music* music, int loops) {
    harness::recordSetUpCall("Mix_PlayMusic " + std::to_string(loops));
    if (std::exception_ptr failure = std::exchange(harness::musicFailure(), nullptr)) {
        std::rethrow_exception(failure);
    }
    return __real_Mix_PlayMusic(music, loops);
}

// Only whole-screen fills (a null rect) of the shown picture made outside drawScene are collected,
// into the frame of the next flip.
int __wrap_SDL_FillRect(SDL_Surface* target, SDL_Rect* rect, Uint32 colour) {
    harness::Recording& r = harness::recording();
    if (r.active && !r.insideDrawScene && rect == nullptr && target == r.screen) {
        r.pending.screenFills.push_back(colour);
    }
    return __real_SDL_FillRect(target, rect, colour);
}

}  // extern "C"
