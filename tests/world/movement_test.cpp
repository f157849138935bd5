// Tests of the keyboard directions, the screen-to-map rotation and the pillar's moves.
#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/movement.h"
#include "zanpo/qv/qv.h"

namespace {

using game::Direction;
using game::MapGrid;
using game::MoveResult;
using game::Piece;
using game::PillarMove;

// The nine screen directions as (dx, dy), with y growing downward (up is (0, -1)); none is what
// readDirection answers when no direction key counts.
constexpr Direction upLeft{-1, -1}, up{0, -1}, upRight{1, -1}, left{-1, 0}, none{0, 0}, right{1, 0},
    downLeft{-1, 1}, down{0, 1}, downRight{1, 1};
// Every direction but none, in reading order, for tests that walk each key's direction.
constexpr std::array<Direction, 8> allDirections{upLeft, up,       upRight, left,
                                                 right,  downLeft, down,    downRight};

// Formats a direction for failure messages, e.g. up gives "(0, -1)".
std::string text(Direction d) {
    return "(" + std::to_string(d.dx) + ", " + std::to_string(d.dy) + ")";
}

// rotateDirection rewrites the two components it is handed, so a copy is turned and returned; e.g.
// right (1, 0) comes back as (1, -1).
Direction rotated(Direction d) {
    game::rotateDirection(d.dx, d.dy);
    return d;
}

// ---- rotateDirection ----

TEST(RotateDirection, TurnsEachScreenDirectionIntoItsMapStep) {
    struct Case {
        Direction screen, map;
    };
    // The table follows map dx = sign(sx + sy) and map dy = sign(sy - sx): straight keys become
    // diagonal map steps and diagonal keys become single-axis steps, e.g. upRight (1, -1) gives
    // (0, -1).
    const std::array<Case, 9> cases{{
        {upLeft, {-1, 0}},
        {up, {-1, -1}},
        {upRight, {0, -1}},
        {left, {-1, 1}},
        {none, {0, 0}},
        {right, {1, -1}},
        {downLeft, {0, 1}},
        {down, {1, 1}},
        {downRight, {1, 0}},
    }};
    // Each check is labelled with its screen direction, so a failure names the key.
    for (const Case& c : cases) EXPECT_EQ(rotated(c.screen), c.map) << text(c.screen);
}

// The map step of a key, seen through the quarter view, goes the way the key points; and
// viewStepOf of an offset in that direction is a third of the step (one fine cell of three).
TEST(RotateDirection, MapStepsLookOnScreenLikeTheKeys) {
    // The view position of the centre fine cell (3x + 1, 3y + 1) of map cell (x, y) in a 36-row
    // fine grid, the 12-row map tripled.
    const auto fineCentre = [](std::int32_t x, std::int32_t y) {
        return zanpo::qv::toViewPosition(3 * x + 1, 3 * y + 1, 36);
    };
    // -1, 0 or 1 by the sign of v.
    const auto sign = [](std::int32_t v) { return (v > 0) - (v < 0); };
    for (const Direction screen : allDirections) {
        const Direction step = rotated(screen);
        // From map cell (6, 6) a step of at most one per axis stays inside the 12 x 12 map.
        const auto from = fineCentre(6, 6);
        const auto to = fineCentre(6 + step.dx, 6 + step.dy);
        // ViewStep lists rows before columns, so columns are the horizontal change compared with
        // screen.dx.
        const game::ViewStep change{to.row - from.row, to.column - from.column};
        EXPECT_EQ(sign(change.columns), screen.dx) << text(screen);
        EXPECT_EQ(sign(change.rows), screen.dy) << text(screen);
        // Any offsets with the key's signs would do here, since viewStepOf looks only at signs;
        // tripling its one-fine-cell step must give the change between the two map-cell centres.
        const game::ViewStep fine = game::viewStepOf(5 * screen.dx, 5 * screen.dy);
        EXPECT_EQ((game::ViewStep{3 * fine.rows, 3 * fine.columns}), change) << text(screen);
    }
}

// ---- readDirection ----

struct KeysCase {
    std::vector<SDLKey> held;
    Direction expected;
};

// Lets a failing parameter print as its held key codes and the expected direction.
void PrintTo(const KeysCase& c, std::ostream* os) {
    for (SDLKey key : c.held) *os << key << ' ';
    *os << "-> " << text(c.expected);
}

class ReadDirection : public testing::TestWithParam<KeysCase> {};

TEST_P(ReadDirection, CombinesTheGroupsOfTheHeldKeys) {
    // Indexed by key code and zeroed, so only the keys set below read as held; this is the
    // key-state array shape readDirection takes.
    std::array<std::uint8_t, SDLK_LAST> keys{};
    for (SDLKey key : GetParam().held) keys[key] = 1;
    EXPECT_EQ(game::readDirection(keys.data()), GetParam().expected);
}

// Straight directions have three keys each (arrow, letter, keypad digit), diagonals two (letter,
// keypad digit); KP5, KP0 and unrelated keys give none.
INSTANTIATE_TEST_SUITE_P(
    SingleKeys, ReadDirection,
    testing::Values(
        KeysCase{{SDLK_LEFT}, left}, KeysCase{{SDLK_h}, left}, KeysCase{{SDLK_KP4}, left},
        KeysCase{{SDLK_RIGHT}, right}, KeysCase{{SDLK_l}, right}, KeysCase{{SDLK_KP6}, right},
        KeysCase{{SDLK_UP}, up}, KeysCase{{SDLK_k}, up}, KeysCase{{SDLK_KP8}, up},
        KeysCase{{SDLK_DOWN}, down}, KeysCase{{SDLK_j}, down}, KeysCase{{SDLK_KP2}, down},
        KeysCase{{SDLK_y}, upLeft}, KeysCase{{SDLK_KP7}, upLeft}, KeysCase{{SDLK_u}, upRight},
        KeysCase{{SDLK_KP9}, upRight}, KeysCase{{SDLK_b}, downLeft}, KeysCase{{SDLK_KP1}, downLeft},
        KeysCase{{SDLK_n}, downRight}, KeysCase{{SDLK_KP3}, downRight}, KeysCase{{}, none},
        KeysCase{{SDLK_KP5}, none}, KeysCase{{SDLK_KP0}, none}, KeysCase{{SDLK_ESCAPE}, none},
        KeysCase{{SDLK_a}, none}, KeysCase{{SDLK_SPACE}, none}));

// In the y, h, KP7 case every key contributes left and some up, yet the result is a single upLeft
// because each group is counted at most once.
INSTANTIATE_TEST_SUITE_P(
    Combinations, ReadDirection,
    testing::Values(KeysCase{{SDLK_LEFT, SDLK_RIGHT}, none},  // opposite groups cancel
                    KeysCase{{SDLK_y, SDLK_n}, none}, KeysCase{{SDLK_KP8, SDLK_j}, none},
                    KeysCase{{SDLK_y, SDLK_u}, up},  // left and right cancel, up counts once
                    KeysCase{{SDLK_LEFT, SDLK_h, SDLK_KP4}, left},  // one group, counted once
                    KeysCase{{SDLK_y, SDLK_h, SDLK_KP7}, upLeft},
                    KeysCase{{SDLK_UP, SDLK_LEFT}, upLeft}, KeysCase{{SDLK_j, SDLK_l}, downRight},
                    KeysCase{{SDLK_KP1, SDLK_KP3}, down},
                    KeysCase{{SDLK_RIGHT, SDLK_KP5, SDLK_KP0}, right},
                    KeysCase{{SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN}, none}));

// Every key code below SDLK_LAST except the twenty direction keys must give none alone, and all of
// them held together must too.
TEST(ReadDirectionOtherKeys, NoOtherKeyMoves) {
    const std::vector<SDLKey> directionKeys{SDLK_LEFT, SDLK_RIGHT, SDLK_UP,  SDLK_DOWN, SDLK_h,
                                            SDLK_j,    SDLK_k,     SDLK_l,   SDLK_y,    SDLK_u,
                                            SDLK_b,    SDLK_n,     SDLK_KP1, SDLK_KP2,  SDLK_KP3,
                                            SDLK_KP4,  SDLK_KP6,   SDLK_KP7, SDLK_KP8,  SDLK_KP9};
    std::array<std::uint8_t, SDLK_LAST> all{};
    for (int key = 0; key < SDLK_LAST; ++key) {
        // The int key is compared with the SDLKey elements; a direction key is skipped both as a
        // single test and from the all-keys array.
        if (std::find(directionKeys.begin(), directionKeys.end(), key) != directionKeys.end())
            continue;
        std::array<std::uint8_t, SDLK_LAST> keys{};
        keys[key] = 1;
        all[key] = 1;
        EXPECT_EQ(game::readDirection(keys.data()), none) << "key " << key;
    }
    EXPECT_EQ(game::readDirection(all.data()), none);
}

// ---- startMove, advanceMove, restMove ----

// A 12 x 12 wall map: a ring of sheet-1 walls around an empty interior.
MapGrid ringMap() {
    // MapGrid is indexed [row][column]; rows 0 and 11 and columns 0 and 11 get sheet-1 pieces and
    // cells 1 to 10 on both axes stay empty.
    MapGrid walls(12, std::vector<game::MapCell>(12));
    for (int i = 0; i < 12; ++i) {
        walls[0][i] = walls[11][i] = Piece{1, 13};
        walls[i][0] = walls[i][11] = Piece{1, 14};
    }
    return walls;
}

// Every field of a PillarMove at its rest value, including no recorded blocker.
void expectAtRest(const PillarMove& move) {
    EXPECT_EQ(move.step, none);
    EXPECT_EQ(move.framesLeft, 0);
    EXPECT_EQ(move.offsetX, 0);
    EXPECT_EQ(move.offsetY, 0);
    EXPECT_FALSE(move.crossed);
    EXPECT_FALSE(move.blocker.has_value());
}

class PillarMoves : public testing::Test {
protected:
    game::GameState state;  // the pillar at (6, 6)
};

// Free moves take 48 frames for a straight key and 24 for a diagonal; a blocked straight key
// lunges in 24, a blocked diagonal in 8 against sheet 0 and 12 against sheets 1 and 2.
TEST_F(PillarMoves, FrameCountsOfMovesAndLunges) {
    struct Case {
        Direction input;
        std::optional<std::int8_t> blockerSheet;  // empty: a free move
        std::int32_t frames;
    };
    const std::vector<Case> cases{
        {up, {}, 48},       {down, {}, 48},    {left, {}, 48},     {right, {}, 48},
        {upLeft, {}, 24},   {upRight, {}, 24}, {downLeft, {}, 24}, {downRight, {}, 24},
        {up, 0, 24},        {right, 1, 24},    {down, 2, 24},      {left, 0, 24},
        {upLeft, 0, 8},     {downRight, 0, 8}, {upRight, 1, 12},   {downLeft, 2, 12},
        {downRight, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text(c.input) + (c.blockerSheet
                                          ? " against sheet " + std::to_string(*c.blockerSheet)
                                          : " free"));
        // The neighbour the turned step reaches, e.g. up turns into (-1, -1) and targets (5, 5).
        const Direction step = rotated(c.input);
        const int targetX = 6 + step.dx, targetY = 6 + step.dy;
        // Only the turned target decides: a free move has all the other neighbours occupied.
        MapGrid walls(12, std::vector<game::MapCell>(12));
        // In a free case value_or gives a sheet-0 piece, which fills only the non-target
        // neighbours.
        const Piece blocker{c.blockerSheet.value_or(0), 4};
        for (int y = 5; y <= 7; ++y) {
            for (int x = 5; x <= 7; ++x) {
                const bool target = x == targetX && y == targetY;
                // In a blocked case only the target holds a piece, so a wrongly turned step would
                // find an empty cell and start a free move instead.
                if ((x != 6 || y != 6) && target == c.blockerSheet.has_value())
                    walls[y][x] = blocker;
            }
        }
        PillarMove move;
        // startMove only prepares the move; the pillar's map position stays (6, 6) until
        // advanceMove ends it.
        game::startMove(state, move, c.input, walls);
        EXPECT_EQ(move.framesLeft, c.frames);
        EXPECT_EQ(move.intoEmptyCell, !c.blockerSheet);
        EXPECT_EQ(move.step, c.input);
        // The blocker is recorded as the map cell that was hit, and left empty for a free move.
        EXPECT_EQ(move.blocker, c.blockerSheet ? game::MapCell{blocker} : std::nullopt);
        EXPECT_EQ(move.offsetX, 0);
        EXPECT_EQ(move.offsetY, 0);
        EXPECT_FALSE(move.crossed);
        EXPECT_EQ(state.playerX, 6);
        EXPECT_EQ(state.playerY, 6);
    }
}

struct Walk {
    std::string name;
    std::int32_t startX, startY;
    Direction input;
    // How many advanceMove calls the move takes, equal to its frame count from startMove.
    std::int32_t passes;
    // What the last of those calls must answer.
    MoveResult result;
    std::int32_t endX, endY;  // where the pillar stands afterwards
};

void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }

class PillarWalks : public testing::TestWithParam<Walk> {};

TEST_P(PillarWalks, PlaysFrameByFrameAndEnds) {
    const Walk& w = GetParam();
    MapGrid walls = ringMap();
    // UpLeft from (1, 6) turns into (-1, 0) and hits this cell at (0, 6), giving the 8-frame
    // sheet-0 lunge.
    walls[6][0] = Piece{0, 14};  // a sheet-0 wall left of row 6
    // UpRight from (6, 1) turns into (0, -1) and hits this sheet-2 piece at (6, 0), giving a
    // 12-frame lunge.
    walls[0][6] = Piece{2, 4};   // a passage on the first row
    game::GameState state;
    state.playerX = w.startX;
    state.playerY = w.startY;
    PillarMove move;
    game::startMove(state, move, w.input, walls);
    // Captured before advancing, to check that the lunge ends pressed against the same blocker.
    const game::MapCell blocker = move.blocker;

    // Every pass but the last moves the offsets one unit along the key's screen direction (Up:
    // offsetY -1, -2, ..., -47) while the map position stays.
    for (std::int32_t pass = 1; pass < w.passes; ++pass) {
        ASSERT_EQ(game::advanceMove(state, move), MoveResult::moving) << "pass " << pass;
        EXPECT_EQ(move.offsetX, pass * w.input.dx);
        EXPECT_EQ(move.offsetY, pass * w.input.dy);
        EXPECT_EQ(state.playerX, w.startX);
        EXPECT_EQ(state.playerY, w.startY);
    }
    // An arrival moves the pillar by the turned step, e.g. Right from (6, 6) turns into (1, -1)
    // and ends at (7, 5); a lunge leaves it where it was.
    ASSERT_EQ(game::advanceMove(state, move), w.result);
    EXPECT_EQ(state.playerX, w.endX);
    EXPECT_EQ(state.playerY, w.endY);
    if (w.result == MoveResult::arrived) {
        expectAtRest(move);
        return;
    }
    // The lunge leaves the pillar pressed against its blocker for the bump rules.
    EXPECT_EQ(move.framesLeft, 0);
    EXPECT_EQ(move.step, w.input);
    // After a lunge the offsets are passes times the key, e.g. LeftIntoTheRing ends with offsetX
    // -24.
    EXPECT_EQ(move.offsetX, w.passes * w.input.dx);
    EXPECT_EQ(move.offsetY, w.passes * w.input.dy);
    ASSERT_TRUE(blocker.has_value());
    EXPECT_EQ(move.blocker, blocker);
    // The recorded blocker must be the cell the turned step points at from the start.
    const Direction step = rotated(w.input);
    EXPECT_EQ(blocker, walls[w.startY + step.dy][w.startX + step.dx]);
}

// From (6, 6) every neighbour is empty, so each key arrives at start plus its turned step: 48
// passes for straight keys, 24 for diagonals.
INSTANTIATE_TEST_SUITE_P(
    FromTheStart, PillarWalks,
    testing::Values(Walk{"Up", 6, 6, up, 48, MoveResult::arrived, 5, 5},
                    Walk{"Right", 6, 6, right, 48, MoveResult::arrived, 7, 5},
                    Walk{"Down", 6, 6, down, 48, MoveResult::arrived, 7, 7},
                    Walk{"Left", 6, 6, left, 48, MoveResult::arrived, 5, 7},
                    Walk{"UpRight", 6, 6, upRight, 24, MoveResult::arrived, 6, 5},
                    Walk{"UpLeft", 6, 6, upLeft, 24, MoveResult::arrived, 5, 6},
                    Walk{"DownLeft", 6, 6, downLeft, 24, MoveResult::arrived, 6, 7},
                    Walk{"DownRight", 6, 6, downRight, 24, MoveResult::arrived, 7, 6}),
    [](const testing::TestParamInfo<Walk>& info) { return info.param.name; });

// Left from (1, 6) turns into (-1, 1) and hits the ring at (0, 7); right from (10, 6) turns into
// (1, -1) and hits it at (11, 5).
INSTANTIATE_TEST_SUITE_P(
    AgainstTheRing, PillarWalks,
    testing::Values(Walk{"LeftIntoTheRing", 1, 6, left, 24, MoveResult::lunged, 1, 6},
                    Walk{"RightIntoTheRing", 10, 6, right, 24, MoveResult::lunged, 10, 6},
                    Walk{"DiagonalAgainstSheet0", 1, 6, upLeft, 8, MoveResult::lunged, 1, 6},
                    Walk{"DiagonalAgainstAPassage", 6, 1, upRight, 12, MoveResult::lunged, 6, 1}),
    [](const testing::TestParamInfo<Walk>& info) { return info.param.name; });

TEST_F(PillarMoves, RestMoveClearsEverythingTheEndingsTouch) {
    MapGrid walls = ringMap();
    // With the fixture's row 6, a left move from (1, 6) lunges into the ring wall at (0, 7).
    state.playerX = 1;
    PillarMove move;
    game::startMove(state, move, left, walls);
    // Runs advanceMove until it stops answering moving; here that is the lunge.
    while (game::advanceMove(state, move) == MoveResult::moving) {}
    // Set by hand, since nothing here sets it, so that restMove is seen to clear it too.
    move.crossed = true;
    game::restMove(move);
    expectAtRest(move);
    EXPECT_EQ(state.playerX, 1);
    EXPECT_EQ(state.playerY, 6);
}

// With no direction startMove leaves the move at rest, and advanceMove on a resting move answers
// resting without touching the pillar.
TEST_F(PillarMoves, NoDirectionAndAMoveAtRestAreLeftAlone) {
    const MapGrid walls = ringMap();
    PillarMove move;
    game::startMove(state, move, none, walls);
    expectAtRest(move);
    EXPECT_EQ(game::advanceMove(state, move), MoveResult::resting);
    expectAtRest(move);
    EXPECT_EQ(state.playerX, 6);
    EXPECT_EQ(state.playerY, 6);
}

// ---- viewStepOf ----

TEST(ViewStepOf, DependsOnlyOnTheSignsOfTheOffsets) {
    struct Case {
        std::int32_t offsetX, offsetY;
        game::ViewStep step;
    };
    // Straight offsets give two view steps along one axis, diagonal ones one along each, e.g. (24,
    // 0) gives columns +2; the INT_MIN and INT_MAX cases expect the same answers as (-1, 1) and
    // (1, -1).
    const std::vector<Case> cases{
        {-1, -1, {-1, -1}},
        {0, -1, {-2, 0}},
        {1, -1, {-1, 1}},
        {-1, 0, {0, -2}},
        {0, 0, {0, 0}},
        {1, 0, {0, 2}},
        {-1, 1, {1, -1}},
        {0, 1, {2, 0}},
        {1, 1, {1, 1}},
        {0, -24, {-2, 0}},
        {24, 0, {0, 2}},
        {-12, 12, {1, -1}},
        {INT_MIN, INT_MAX, {1, -1}},
        {INT_MAX, INT_MIN, {-1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::viewStepOf(c.offsetX, c.offsetY), c.step) << c.offsetX << ", " << c.offsetY;
    }
}

}  // namespace
