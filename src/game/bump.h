// The bump rules: what a finished lunge costs the pillar, what is said or beeped, and which ending
// follows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/movement.h"
#include "game/speech.h"
#include "game/state.h"

namespace game {

struct Scene;  // what the endings draw on (game/story.h)

// What a piece of the ring is to the pillar, told by its sheet and sprite.
enum class PieceKind {
    wall,      // sheets 0 and 1: wall pieces and corners (sprites 7 and 8 there are corners)
    passage,   // sheet 2, sprites 1 to 6: meant for people
    backEdge,  // sheet 2, sprites 9 and 10
    arch,      // sheet 2, sprites 7 and 8
};
PieceKind pieceKind(const Piece& piece);

// One reaction to a bump, in the order it happens: a line in a box, or the simple beep.
struct Reaction {
    enum class Kind { say, beep };
    Kind kind = Kind::beep;
    Line line;  // for say only
    friend bool operator==(const Reaction&, const Reaction&) = default;
};

enum class Ending { none, cracked, arch };

// Everything one bump brings about: at most two reactions, then at most one ending.
struct BumpOutcome {
    std::array<Reaction, 2> reactions{};
    std::size_t reactionCount = 0;
    Ending ending = Ending::none;

    std::span<const Reaction> inOrder() const { return {reactions.data(), reactionCount}; }
};

// The rules of one bump against blocker, on the counters given (the game passes its state's
// durability and archResistance): durability drops by one; at 0 or below the cracked ending follows
// and nothing else happens. Otherwise the piece reacts (the arch also loses one point of
// resistance, and at 0 says its last line and gives way to the arch ending), then the pillar
// remarks on its state at durability 19, 10, 5 and 1; a bump that has said nothing beeps. Makes no
// call of its own.
BumpOutcome judgeBump(std::int32_t& durability, std::int32_t& archResistance, const Piece& blocker);

// Carries out judgeBump on the counters of state after a finished lunge: each line through
// showDialog (type 0, text then caption), each beep as platform::MessageBeep(0xFFFFFFFF), then
// the ending, drawn on scene from the lunge's move. Returns true when an ending has been played
// and the game is over. blocker is the lunge's obstacle, never empty.
bool applyBump(GameState& state, const MapCell& blocker, Scene& scene, PillarMove& move);

}  // namespace game
