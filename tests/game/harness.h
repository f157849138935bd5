// Plays the real game main in-process under SDL's dummy drivers: scripted keys, recorded frames,
// boxes and beeps.
//
// The test executable is linked with -Wl,--wrap for zanpo::init::present, SDL_Delay,
// SDL_GetKeyState, SDL_FillRect, SDL_CreateRGBSurface, SDL_WM_SetCaption, SDL_SetVideoMode and
// Mix_PlayMusic: every call the game makes goes through the harness first,
// which records it and passes it on (SDL_Delay is skipped unless asked for; SDL_SetVideoMode may
// be asked for another depth, see Options::videoDepth), so the shipped code
// runs unchanged. The game is run through game::playGame on a state the harness owns, with a
// scene drawer that records each frame's move and calls game::drawScene. Boxes and beeps come
// from the dialog recorder. One game at a time; each run starts from a fresh state.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_keysym.h>

#include <array>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "dialog_recorder.h"
#include "expected_lines.h"
#include "game/random_tools.h"
#include "game/state.h"
#include "game/world.h"
#include "scoped.h"

namespace harness {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
void PrintTo(const Point& point, std::ostream* out);

// One frame handed to the window (zanpo::init::present, or presentAgain for the picture of the
// frame before) and what led to it.
struct Frame {
    int pass = 0;  // the loop pass it belongs to (1 for the first)
    Point player;  // the state's playerX, playerY at the flip
    std::int32_t sinkMode = 0;
    std::int32_t sinkFrames = 0;
    std::size_t boxesBefore = 0;  // boxes shown before this flip
    std::size_t beepsBefore = 0;
    // The move's offsets (x in units of two pixels, y in pixels) and crossed flag that drawScene
    // drew this frame with (a frame handed again: the frame before's); no offset for a frame drawn
    // without drawScene.
    std::optional<Point> offset;
    bool crossed = false;
    std::vector<Uint32>
        screenFills;  // colours of the whole-screen fills outside drawScene since the last flip
    std::array<Uint8, 3> centre{};  // red, green, blue of screen pixel (160, 120) after the flip
    bool again = false;             // handed by presentAgain: not drawn anew
    // The picture handed to the window, as rgbPixels gives it, for the frames that
    // Options::keepPicture selects; empty for the others.
    std::vector<std::uint32_t> picture;
};

// The pixels of a surface of any format, row by row, each as 0xRRGGBB.
std::vector<std::uint32_t> rgbPixels(SDL_Surface* surface);

// The size and pixel format of the picture the game hands to the window.
struct PictureFormat {
    int width = 0;
    int height = 0;
    int depth = 0;  // bits per pixel
    Uint32 rMask = 0, gMask = 0, bMask = 0, aMask = 0;
    std::vector<SDL_Color> palette;  // the colours of a picture of 8 bits per pixel
};

// A box as the game showed it, and when.
struct Box {
    dialog_recorder::Box box;
    int pass = 0;
    std::size_t framesBefore = 0;
    std::size_t beepsBefore = 0;
};

struct Run {
    std::int32_t result = -1;  // gameMain's
    int passes = 0;            // keyboard reads, one per pass
    bool cutOff = false;       // the harness had to close the game after maxPasses
    std::vector<Frame> frames;
    std::vector<Box> boxes;
    std::size_t beeps = 0;
    std::vector<Uint32> delays;  // every SDL_Delay the game asked for, in ms
    game::GameState state;       // the game's state when it ended
    // The set-up calls to the media libraries, in the order made: "SDL_WM_SetCaption",
    // "SDL_SetVideoMode" and "Mix_PlayMusic <loops>".
    std::vector<std::string> setUpCalls;
    PictureFormat pictureFormat;  // as at the last flip; all zero when nothing was shown
};

// The boxes of a run as the recorder saw them, in order.
std::vector<dialog_recorder::Box> boxesOf(const Run& run);

// A line as the recorder sees its box under the dummy driver: no owner, type 0.
dialog_recorder::Box boxOf(const expected::Said& said);
// The same for lines said one after the other.
std::vector<dialog_recorder::Box> boxesOf(std::initializer_list<expected::Said> said);
template <std::size_t N>
std::vector<dialog_recorder::Box> boxesOf(const std::array<expected::Said, N>& said) {
    std::vector<dialog_recorder::Box> boxes;
    for (const expected::Said& line : said) boxes.push_back(boxOf(line));
    return boxes;
}

// The prologue's three boxes.
extern const std::vector<dialog_recorder::Box> prologueBoxes;

// Called at every keyboard read, before the game looks at the array; pass counts from 1. Keys
// written into the array stay down until written again.
using KeyScript = std::function<void(int pass, std::uint8_t* keys)>;
// Called after every flip with what was recorded for it.
using FlipHook = std::function<void(const Frame& frame)>;

struct Options {
    int maxPasses = 20000;    // a game still running then is closed and marked cutOff
    bool realDelays = false;  // sleep as the game asks (for measurements)
    bool keepFrames = true;   // store frames and pauses in the Run (off for memory measurements)
    bool refuseCanvas =
        false;  // SDL_CreateRGBSurface answers null for a surface of the game canvas's size
    std::size_t closeAtBox =
        0;  // a close request comes while this box (1 for the first) is open; 0 for none
    std::vector<std::string> arguments{"nurubero"};  // the game's argument list
    // Which frames keep a copy of their picture (Frame::picture), asked after each flip with
    // everything else recorded for it; none when empty. Needs keepFrames.
    std::function<bool(const Frame&)> keepPicture;
    // The depth of the video mode, in bits per pixel, asked of SDL in place of the game's own
    // request; 0 keeps it. The dummy driver otherwise gives 8 bits with a palette, in which the
    // game's canvas keeps none of the scene: pictures are only worth comparing at 32.
    int videoDepth = 0;
};

// Stops the media libraries as a failed game leaves them (the program would exit there), however
// many games left them so: the next game starts them afresh, with the drivers the environment
// names then.
void stopMedia();

// Runs the game (game::playGame on a fresh state) with the given scripts from the current working
// directory, after stopMedia; an error the game raises goes up to the caller, the libraries left
// as the game left them.
Run play(KeyScript keys, FlipHook onFlip = {}, Options options = {});

// The state of the game running now, or of the last one (also when it left with an error);
// a default-made state before the first.
const game::GameState& gameState();

// The picture the running (or last) game hands to the window, once it has handed one; null
// before. Valid while that game's media libraries run: read it from a FlipHook.
const SDL_Surface* shownPicture();

// Makes the next Mix_PlayMusic call the game makes, inside play or not (the program entry's own
// run), raise `failure` instead of playing.
void failNextMusicWith(std::exception_ptr failure);

// Puts a window close request (SDL_QUIT) on the event queue.
void requestClose();

// The maps gameMain generates after game::seedGameRandom(seed).
struct World {
    game::MapGrid floor;
    game::MapGrid walls;
};
World worldForSeed(std::uint32_t seed);

// The first seed from 1 on whose wall map holds a ring cell satisfying `wanted`; the cell too.
struct SeededCell {
    std::uint32_t seed = 0;
    Point cell;
    game::Piece piece;
};
std::optional<SeededCell> findSeed(const std::function<bool(Point, const game::Piece&)>& wanted);

// Where to stand to bump into a cell of the wall map's ring, and the key that pushes into it.
struct Approach {
    Point stand;
    SDLKey push;
};
Approach approachOf(Point ringCell);

// Keys of the free moves from one interior cell to another: y/n along x, then u/b along y.
std::vector<SDLKey> walkKeys(Point from, Point to);

// A game that ends cracked: the first seed whose ring holds a sheet-0 piece in `column` (0 or 11)
// between rows 1 and 10, the cell the pillar pushes from, and the keys that walk there from the
// start and push into the piece 20 times.
struct TwentyBumps {
    std::uint32_t seed = 0;
    Point stand;
    std::vector<SDLKey> steps;
};
std::optional<TwentyBumps> twentyBumpsInColumn(std::int32_t column);

// Holds one key per move, the next one from the pass after the previous move ended (the pillar
// moved or durability fell), and releases them all after the last; then optionally asks to close.
class Route {
public:
    explicit Route(std::vector<SDLKey> steps, bool closeAfterwards = true);
    void operator()(int pass, std::uint8_t* keys);
    // The pass in which each step's key was first held.
    const std::vector<int>& starts() const { return starts_; }

private:
    std::vector<SDLKey> steps_;
    bool closeAfterwards_;
    std::size_t next_ = 0;
    bool closed_ = false;
    std::vector<int> starts_;
    std::optional<std::array<std::int32_t, 3>> last_;
};

using test_support::ScratchDirectory;

// The game's data directory in the source tree.
std::filesystem::path dataDirectory();

}  // namespace harness
