// The bump rules on plain counters: what each bump says or beeps, what it costs, which ending it
// starts.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "expected_lines.h"
#include "game/bump.h"

namespace game {
namespace {

// A reaction written as the test expects it: "beep", or "caption: text".
std::vector<std::string> describe(const BumpOutcome& outcome) {
    // Reactions are described in the order inOrder gives, so a beep before a line differs from the
    // reverse.
    std::vector<std::string> out;
    for (const Reaction& reaction : outcome.inOrder()) {
        if (reaction.kind == Reaction::Kind::beep) {
            out.emplace_back("beep");
        } else {
            out.push_back(std::string(reaction.line.caption) + ": " +
                          std::string(reaction.line.text));
        }
    }
    return out;
}

// The same "caption: text" form as describe, so expected strings compare equal to described
// reactions.
std::string said(const expected::Said& line) {
    return std::string(line.caption) + ": " + std::string(line.text);
}
const std::string hitFace = said(expected::hitFace);
const std::string cracked = said(expected::cracked);
const std::string battered = said(expected::battered);
const std::string lastGasp = said(expected::lastGasp);
const std::string passage = said(expected::passage);
// The arch's line by the resistance left after the push: arch4 at the first push, arch0 at the
// fifth.
const std::string arch4 = said(expected::archPush[0]);
const std::string arch3 = said(expected::archPush[1]);
const std::string arch2 = said(expected::archPush[2]);
const std::string arch1 = said(expected::archPush[3]);
const std::string arch0 = said(expected::archPush[4]);

// The before fields are the counters handed to judgeBump. The after fields are what those counters
// must hold once it has written them back.
struct BumpCase {
    const char* name;
    std::int32_t durabilityBefore;
    std::int32_t archBefore;
    Piece blocker;
    std::vector<std::string> reactions;
    Ending ending;
    std::int32_t durabilityAfter;
    std::int32_t archAfter;
};
void PrintTo(const BumpCase& c, std::ostream* out) { *out << c.name; }

// Durability counts down from 20, so a case is bump number 21 - durabilityBefore: 11 before is the
// tenth bump, 1 before the twentieth. The arch counts down from 5. A fifth push with archBefore 1
// starts Ending::arch, except on the twentieth bump. There Ending::cracked wins, nothing is said,
// and the arch stays at 1.
const BumpCase bumpCases[] = {
    {"first bump, plain wall", 20, 5, {0, 13}, {hitFace}, Ending::none, 19, 5},
    {"second bump, plain wall", 19, 5, {1, 14}, {"beep"}, Ending::none, 18, 5},
    {"first bump, passage", 20, 5, {2, 3}, {passage, hitFace}, Ending::none, 19, 5},
    {"second bump, passage", 19, 5, {2, 6}, {passage}, Ending::none, 18, 5},
    {"second bump, back-edge piece", 19, 5, {2, 10}, {"beep"}, Ending::none, 18, 5},
    {"tenth bump, back-edge piece", 11, 5, {2, 9}, {"beep", cracked}, Ending::none, 10, 5},
    {"first bump, arch", 20, 5, {2, 7}, {arch4, hitFace}, Ending::none, 19, 4},
    {"sheet-0 corner 7 is a wall", 19, 5, {0, 7}, {"beep"}, Ending::none, 18, 5},
    {"sheet-1 corner 8 is a wall", 20, 5, {1, 8}, {hitFace}, Ending::none, 19, 5},
    {"fifteenth bump, wall", 6, 5, {0, 14}, {battered}, Ending::none, 5, 5},
    {"nineteenth bump, passage", 2, 5, {2, 1}, {passage, lastGasp}, Ending::none, 1, 5},
    {"second arch bump", 17, 4, {2, 8}, {arch3}, Ending::none, 16, 3},
    {"third arch bump as the tenth bump", 11, 3, {2, 7}, {arch2, cracked}, Ending::none, 10, 2},
    {"fourth arch bump", 12, 2, {2, 8}, {arch1}, Ending::none, 11, 1},
    {"fifth arch bump as the twelfth bump", 9, 1, {2, 7}, {arch0}, Ending::arch, 8, 0},
    {"fifth arch bump as the nineteenth bump", 2, 1, {2, 8}, {arch0}, Ending::arch, 1, 0},
    {"fifth arch bump as the twentieth bump", 1, 1, {2, 7}, {}, Ending::cracked, 0, 1},
    {"twentieth bump, passage", 1, 5, {2, 4}, {}, Ending::cracked, 0, 5},
    {"twentieth bump, wall", 1, 5, {0, 13}, {}, Ending::cracked, 0, 5},
};

class BumpRules : public ::testing::TestWithParam<BumpCase> {};

TEST_P(BumpRules, SaysBeepsAndEndsAsTheRulesSay) {
    const BumpCase& c = GetParam();
    std::int32_t durabilityLeft = c.durabilityBefore;
    std::int32_t archLeft = c.archBefore;
    // judgeBump updates both counters in place, which the checks below then read.
    const BumpOutcome outcome = judgeBump(durabilityLeft, archLeft, c.blocker);
    EXPECT_EQ(describe(outcome), c.reactions);
    EXPECT_EQ(outcome.ending, c.ending);
    EXPECT_EQ(durabilityLeft, c.durabilityAfter);
    EXPECT_EQ(archLeft, c.archAfter);
}

// Test names may hold only letters, digits and underscores, so "first bump, plain wall" becomes
// "first_bump__plain_wall".
INSTANTIATE_TEST_SUITE_P(Cases, BumpRules, ::testing::ValuesIn(bumpCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // The cast to unsigned char keeps std::isalnum defined for characters with the high bit
        // set.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return name;
});

// Twenty bumps against a plain wall from the start of the game: remarks at bumps 1, 10, 15 and
// 19, a beep at every other bump, and the twentieth ends the game.
TEST(BumpRules, TwentyWallBumpsFromTheStart) {
    // The counters start as at the beginning of a game: 20 bumps of durability and 5 arch pushes.
    std::int32_t durabilityLeft = 20;
    std::int32_t archLeft = 5;
    std::vector<std::vector<std::string>> said;
    Ending ending = Ending::none;
    for (int bump = 1; bump <= 20; ++bump) {
        // The check on the previous outcome stops the loop as soon as a bump before the twentieth
        // ends the game.
        ASSERT_EQ(ending, Ending::none) << "the game ended before bump " << bump;
        const BumpOutcome outcome = judgeBump(durabilityLeft, archLeft, Piece{1, 13});
        said.push_back(describe(outcome));
        ending = outcome.ending;
    }
    // Only bumps 1 to 19 are checked here. The twentieth is checked after the loop.
    for (int bump = 1; bump <= 19; ++bump) {
        const std::vector<std::string>& got = said[static_cast<std::size_t>(bump - 1)];
        switch (bump) {
            case 1:
                EXPECT_EQ(got, std::vector<std::string>{hitFace});
                break;
            case 10:
                EXPECT_EQ(got, std::vector<std::string>{cracked});
                break;
            case 15:
                EXPECT_EQ(got, std::vector<std::string>{battered});
                break;
            case 19:
                EXPECT_EQ(got, std::vector<std::string>{lastGasp});
                break;
            default:
                EXPECT_EQ(got, std::vector<std::string>{"beep"}) << "bump " << bump;
        }
    }
    // said[19] is the twentieth bump: it says nothing and only ends the game.
    EXPECT_TRUE(said[19].empty());
    EXPECT_EQ(ending, Ending::cracked);
    // Bumping a wall never touches the arch counter.
    EXPECT_EQ(archLeft, 5);
}

// Every sheet-0 and sheet-1 piece listed is a wall, corners 7 and 8 included. Sheet 2 splits into
// passages (1 to 6), arches (7, 8) and back-edge pieces (9, 10).
TEST(BumpRules, PieceKindsOfTheRing) {
    struct KindCase {
        Piece piece;
        PieceKind kind;
    };
    const KindCase cases[] = {
        {{0, 5}, PieceKind::wall},     {{0, 7}, PieceKind::wall},      {{1, 8}, PieceKind::wall},
        {{1, 13}, PieceKind::wall},    {{0, 14}, PieceKind::wall},     {{2, 1}, PieceKind::passage},
        {{2, 6}, PieceKind::passage},  {{2, 7}, PieceKind::arch},      {{2, 8}, PieceKind::arch},
        {{2, 9}, PieceKind::backEdge}, {{2, 10}, PieceKind::backEdge},
    };
    for (const KindCase& c : cases) {
        // int{} prints the sheet and sprite as numbers, even if the fields are of a character
        // type.
        EXPECT_EQ(pieceKind(c.piece), c.kind)
            << "sheet " << int{c.piece.sheet} << " sprite " << int{c.piece.sprite};
    }
}

}  // namespace
}  // namespace game
