// The frame loop played headless: the prologue over the first frame, walking, and the ways to quit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness.h"
#include "zanpo/init/init.h"

namespace {

using harness::boxesOf;
using harness::Point;
using harness::prologueBoxes;
using harness::Route;

using Box = dialog_recorder::Box;

// Plays with no key held and asks to close in pass 10; the second callback runs with each frame
// and overwrites caption, so the check below sees the title set at the last frame.
TEST(Loop, PrologueOverTheFirstFrameOnlyOnce) {
    std::string caption;
    const harness::Run run = harness::play(
        [](int pass, std::uint8_t*) {
            if (pass == 10) harness::requestClose();
        },
        [&caption](const harness::Frame&) {
            char* title = nullptr;
            char* icon = nullptr;
            SDL_WM_GetCaption(&title, &icon);
            caption = title != nullptr ? title : "";
        });
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(boxesOf(run), prologueBoxes);
    // Each prologue box counts one frame before it, so all of them are shown between the first
    // frame and the second and none comes again later.
    for (const harness::Box& seen : run.boxes) {
        EXPECT_EQ(seen.framesBefore, 1u)
            << "the prologue comes after the first frame, before the second";
    }
    EXPECT_EQ(run.beeps, 0u);
    EXPECT_EQ(caption, "ヌルベロ");
    // Every wait is 5 ms and there is one per frame, so each pass that draws also waits.
    for (const Uint32 ms : run.delays) EXPECT_EQ(ms, 5u);
    EXPECT_EQ(run.delays.size(), run.frames.size());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u)
        << "the media libraries are shut down at the end";
}

// Up-right (u) held from pass 1 takes 24 passes, the offset growing by (1, -1) each pass; the
// prologue boxes come after frame 1 without holding the move back.
TEST(Loop, KeyHeldInTheFirstPassStartsAMoveThatGoesOnAfterThePrologue) {
    Route route({SDLK_u});
    const harness::Run run = harness::play(std::ref(route));
    ASSERT_GE(run.frames.size(), 24u);
    EXPECT_EQ(run.frames[0].offset, (Point{1, -1}))
        << "the move started and advanced in the first pass";
    // The last of the three prologue boxes also has one frame before it: the prologue sits between
    // pass 1 and pass 2 of the move.
    ASSERT_EQ(run.boxes.size(), 3u);
    EXPECT_EQ(run.boxes[2].framesBefore, 1u);
    EXPECT_EQ(run.frames[1].offset, (Point{2, -2}));
    // Frame index k is pass k + 1: the pillar is still on (6, 6) in pass 23 and stands on (6, 5)
    // in pass 24, its offset back at zero.
    EXPECT_EQ(run.frames[22].player, (Point{6, 6}));
    EXPECT_EQ(run.frames[23].player, (Point{6, 5}));
    EXPECT_EQ(run.frames[23].offset, (Point{0, 0}));
}

// One move from the start (6, 6): every frame of it, by the camera that follows the pillar.
struct WalkCase {
    const char* name;
    SDLKey key;
    // Passes a move takes, its arrival included: 48 for up, down, left and right, 24 for the
    // diagonals.
    int passes;
    // In pass k of the move the offset is k times step.
    Point step;  // screen direction
    // The cell reached; a straight screen direction changes both grid coordinates, up taking (6,
    // 6) to (5, 5), and a diagonal changes one, up-right taking it to (6, 5).
    Point end;
};
void PrintTo(const WalkCase& c, std::ostream* out) { *out << c.name; }

const WalkCase walkCases[] = {
    {"up", SDLK_UP, 48, {0, -1}, {5, 5}},         {"right", SDLK_RIGHT, 48, {1, 0}, {7, 5}},
    {"down", SDLK_j, 48, {0, 1}, {7, 7}},         {"left", SDLK_KP4, 48, {-1, 0}, {5, 7}},
    {"up_left", SDLK_y, 24, {-1, -1}, {5, 6}},    {"up_right", SDLK_u, 24, {1, -1}, {6, 5}},
    {"down_left", SDLK_KP1, 24, {-1, 1}, {6, 7}}, {"down_right", SDLK_n, 24, {1, 1}, {7, 6}},
};

class Walk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walk, OneCellInTheKeysDirection) {
    const WalkCase& c = GetParam();
    Route route({c.key});
    const harness::Run run = harness::play(std::ref(route));
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.frames.size(), static_cast<std::size_t>(c.passes) + 2)
        << "the move's passes, one at rest in which the close request comes, one that sees it";
    // Frame k - 1 is pass k: for up, pass 10 draws the pillar still on (6, 6) at offset (0, -10),
    // never crossed into the next cell.
    for (int k = 1; k < c.passes; ++k) {
        const harness::Frame& frame = run.frames[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(frame.player, (Point{6, 6})) << "pass " << k;
        EXPECT_EQ(frame.offset, (Point{k * c.step.x, k * c.step.y})) << "pass " << k;
        EXPECT_FALSE(frame.crossed);
    }
    // Pass passes is the arrival: for up, pass 48 shows (5, 5) with no offset; the two closing
    // passes after it leave the pillar there.
    const harness::Frame& arrived = run.frames[static_cast<std::size_t>(c.passes - 1)];
    EXPECT_EQ(arrived.player, c.end);
    EXPECT_EQ(arrived.offset, (Point{0, 0}));
    EXPECT_EQ(run.frames.back().player, c.end);
}

INSTANTIATE_TEST_SUITE_P(FromTheStart, Walk, ::testing::ValuesIn(walkCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Up-right held through pass 72 makes three moves arriving in passes 24, 48 and 72, walking (6, 6)
// to (6, 5), (6, 4) and (6, 3); the close comes in pass 80.
TEST(Loop, NoIdlePassBetweenMovesWhileAKeyIsHeld) {
    const harness::Run run = harness::play([](int pass, std::uint8_t* keys) {
        keys[SDLK_KP9] = pass <= 72 ? 1 : 0;  // up-right, three 24-pass moves
        if (pass == 80) harness::requestClose();
    });
    ASSERT_GE(run.frames.size(), 80u);
    EXPECT_EQ(run.frames[23].player, (Point{6, 5}));
    EXPECT_EQ(run.frames[24].offset, (Point{1, -1}))
        << "the next move starts in the very next pass";
    EXPECT_EQ(run.frames[47].player, (Point{6, 4}));
    EXPECT_EQ(run.frames[48].offset, (Point{1, -1}));
    EXPECT_EQ(run.frames[71].player, (Point{6, 3}));
    // Released from pass 73, the pillar stays at rest after the third arrival.
    EXPECT_EQ(run.frames[72].offset, (Point{0, 0}));
}

TEST(Loop, ChangingKeysBetweenMovesLosesNoPass) {
    Route route({SDLK_UP, SDLK_n, SDLK_h, SDLK_b});
    const harness::Run run = harness::play(std::ref(route));
    // Up and left take 48 passes, down-right 24: up runs passes 1 to 48, down-right 49 to 72, left
    // 73 to 120, so each move begins in the pass after the previous arrival.
    EXPECT_EQ(route.starts(), (std::vector<int>{1, 49, 73, 121}));
    // (6, 6) up (5, 5), down-right (6, 5), left (5, 6), down-left (5, 7).
    EXPECT_EQ(run.frames.back().player, (Point{5, 7}));
}

TEST(Loop, CloseRequestEndsTheLoopAfterThePassThatSawIt) {
    const harness::Run run = harness::play([](int pass, std::uint8_t* keys) {
        keys[SDLK_RIGHT] = 1;
        if (pass == 5) {
            // The request among other events: the rest of the queue is drained, nothing undone.
            SDL_Event other{};
            other.type = SDL_USEREVENT;
            SDL_PushEvent(&other);
            harness::requestClose();
            other.type = SDL_KEYDOWN;
            other.key.keysym.sym = SDLK_LEFT;
            SDL_PushEvent(&other);
            other.type = SDL_USEREVENT;
            SDL_PushEvent(&other);
        }
    });
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.passes, 6);
    ASSERT_EQ(run.frames.size(), 6u) << "the pass that saw the request is drawn to the end";
    EXPECT_EQ(run.frames.back().pass, 6);
    // Right held from pass 1 puts offset (k, 0) in pass k, so (6, 0) shows pass 6 advanced its
    // move and the queued Left key-down did not turn it.
    EXPECT_EQ(run.frames.back().offset, (Point{6, 0})) << "and its move still advanced";
}

// A key going down as SDL reports it, the key state array following.
void press(std::uint8_t* keys, SDLKey symbol, SDLMod modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = symbol;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
    // Setting the array too keeps the key state handed to the next pass in step with the queued
    // key-down event.
    keys[symbol] = 1;
}

TEST(Loop, WindowKeysAndResizingNeitherMoveThePillarNorSkipAPass) {
    std::vector<bool> fullscreenAt;  // per frame
    std::vector<int> windowWidthAt;
    const harness::Run run = harness::play(
        [](int pass, std::uint8_t* keys) {
            // Cleared at the start of every pass, so each press below is held for that one pass
            // only.
            keys[SDLK_F11] = keys[SDLK_LALT] = keys[SDLK_RETURN] = 0;
            if (pass == 3) press(keys, SDLK_F11);
            if (pass == 6) {
                keys[SDLK_LALT] = 1;
                press(keys, SDLK_RETURN, KMOD_LALT);
            }
            if (pass == 8) {
                SDL_Event resize{};
                resize.type = SDL_VIDEORESIZE;
                resize.resize.w = 700;
                resize.resize.h = 500;
                SDL_PushEvent(&resize);
            }
            if (pass == 12) harness::requestClose();
        },
        [&](const harness::Frame&) {
            fullscreenAt.push_back(zanpo::init::fullscreen());
            windowWidthAt.push_back(SDL_GetVideoSurface()->w);
        });
    EXPECT_EQ(run.result, 0);
    ASSERT_EQ(run.frames.size(), 13u) << "every pass drawn and shown";
    for (const harness::Frame& frame : run.frames) {
        EXPECT_EQ(frame.player, (Point{6, 6})) << "pass " << frame.pass;
        EXPECT_EQ(frame.offset, (Point{0, 0})) << "pass " << frame.pass;
    }
    // Events come in the next pass's drain: F11 in pass 4, Alt+Enter in pass 7, the resize in 9.
    EXPECT_EQ(fullscreenAt, (std::vector<bool>{false, false, false, true, true, true, false, false,
                                               false, false, false, false, false}));
    // Index 6 is pass 7, which left fullscreen for the 320-pixel window; index 8 is pass 9, which
    // took the 700 x 500 resize.
    EXPECT_EQ(windowWidthAt[6], 320) << "back to the window's own size";
    EXPECT_EQ(windowWidthAt[8], 700) << "the window manager's new size";
}

// F11 pressed in pass 2 puts the game in fullscreen from pass 3; Alt+F4 held in pass 4 ends that
// pass before it draws, leaving the frames of passes 1 to 3.
TEST(Loop, AltF4StillQuitsAtOnceInFullscreen) {
    const harness::Run run = harness::play([](int pass, std::uint8_t* keys) {
        if (pass == 2) press(keys, SDLK_F11);
        if (pass == 4) keys[SDLK_LALT] = keys[SDLK_F4] = 1;
    });
    EXPECT_EQ(run.passes, 4);
    EXPECT_EQ(run.frames.size(), 3u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

struct QuitKeysCase {
    const char* name;
    std::vector<SDLKey> keys;
    bool quits;
};
void PrintTo(const QuitKeysCase& c, std::ostream* out) { *out << c.name; }

class QuitKeys : public ::testing::TestWithParam<QuitKeysCase> {};

TEST_P(QuitKeys, AltF4QuitsAtOnceAndNothingElseDoes) {
    const QuitKeysCase& c = GetParam();
    const harness::Run run = harness::play([&c](int pass, std::uint8_t* keys) {
        if (pass == 5) {
            for (SDLKey key : c.keys) keys[key] = 1;
        }
        if (pass == 9) harness::requestClose();
    });
    EXPECT_EQ(run.result, 0);
    // Alt+F4 with either Alt ends pass 5 before its frame, leaving four; otherwise the close
    // request of pass 9 is seen in pass 10, which is drawn, giving ten.
    if (c.quits) {
        EXPECT_EQ(run.passes, 5);
        EXPECT_EQ(run.frames.size(), 4u) << "the pass that sees Alt+F4 draws nothing";
    } else {
        EXPECT_EQ(run.passes, 10);
        EXPECT_EQ(run.frames.size(), 10u);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVERYTHING), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, QuitKeys,
                         ::testing::Values(QuitKeysCase{"left_alt_f4", {SDLK_LALT, SDLK_F4}, true},
                                           QuitKeysCase{"right_alt_f4", {SDLK_F4, SDLK_RALT}, true},
                                           QuitKeysCase{"f4_alone", {SDLK_F4}, false},
                                           QuitKeysCase{"left_alt_alone", {SDLK_LALT}, false},
                                           QuitKeysCase{"right_alt_alone", {SDLK_RALT}, false},
                                           QuitKeysCase{"alt_f5", {SDLK_LALT, SDLK_F5}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Alt+F4 while a direction key is held: the pass that sees it ends before its move advances. The
// move up held from the first pass arrives on its cell, (5, 5), in pass 48.
struct QuitDuringMove {
    // The pass in which Alt+F4 is held, up having been held since pass 1.
    int quitPass;
    Point player;  // where the game leaves the pillar
};
void PrintTo(const QuitDuringMove& c, std::ostream* out) {
    *out << "Alt+F4 in pass " << c.quitPass;
}

class QuitWhileMoving : public ::testing::TestWithParam<QuitDuringMove> {};

TEST_P(QuitWhileMoving, AltF4EndsThePassBeforeItsMove) {
    const QuitDuringMove& c = GetParam();
    const harness::Run run = harness::play([&c](int pass, std::uint8_t* keys) {
        keys[SDLK_UP] = 1;
        if (pass == c.quitPass) keys[SDLK_LALT] = keys[SDLK_F4] = 1;
    });
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.passes, c.quitPass);
    // The quitting pass draws nothing, so quitPass - 1 frames remain.
    EXPECT_EQ(run.frames.size(), static_cast<std::size_t>(c.quitPass - 1));
    // Read from the game state at the end rather than from a frame, since the quitting pass leaves
    // none.
    EXPECT_EQ((Point{run.state.playerX, run.state.playerY}), c.player);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, QuitWhileMoving,
    ::testing::Values(QuitDuringMove{48, {6, 6}},    // the arriving frame is not played
                      QuitDuringMove{49, {5, 5}}));  // arrived in the pass before

}  // namespace
