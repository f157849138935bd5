// The bump rules: the counters, the pieces' reactions, the pillar's remarks and the way into the
// endings.
#include "game/bump.h"

#include <algorithm>

#include "game/lines.h"
#include "game/story.h"
#include "platform/platform.h"

namespace game {

namespace {

// Appends after the last reaction; the rules below add at most two per bump, the size of the
// reactions array.
void add(BumpOutcome& outcome, const Reaction& reaction) {
    outcome.reactions[outcome.reactionCount++] = reaction;
}
Reaction speech(const Line& line) { return {Reaction::Kind::say, line}; }
Reaction beep() { return {Reaction::Kind::beep, {}}; }

}  // namespace

PieceKind pieceKind(const Piece& piece) {
    // Any sheet but 2 is a wall, whatever its sprite.
    if (piece.sheet != 2) return PieceKind::wall;
    switch (piece.sprite) {
        case 7:
        case 8:
            return PieceKind::arch;
        case 9:
        case 10:
            return PieceKind::backEdge;
        default:
            return PieceKind::passage;
    }
}

BumpOutcome judgeBump(std::int32_t& durability, std::int32_t& archResistance,
                      const Piece& blocker) {
    BumpOutcome outcome;
    // Durability falls before anything else, so a bump at 1 leaves 0 and goes straight to the
    // cracked ending with no reaction.
    --durability;
    if (durability <= 0) {
        outcome.ending = Ending::cracked;
        return outcome;
    }

    switch (pieceKind(blocker)) {
        case PieceKind::arch:
            // Resistance starting at 5 gives entries 4, 3, 2, 1 on the first four pushes; the
            // fifth leaves 0, says entry 0, then ends the game.
            --archResistance;
            // The game never bumps a fallen arch again (its fifth bump ends the game); a counter
            // already spent still gets the last line rather than a read outside the table.
            add(outcome, speech(lines::archProtest[static_cast<std::size_t>(
                             std::clamp(archResistance, 0, 4))]));
            if (archResistance <= 0) {
                outcome.ending = Ending::arch;
                return outcome;
            }
            break;
        case PieceKind::backEdge:
            add(outcome, beep());
            break;
        case PieceKind::passage:
            add(outcome, speech(lines::passage));
            break;
        case PieceKind::wall:
            break;
    }

    // Each remark has its own durability, so at most one matches: a bump leaving 19 adds the first
    // remark.
    for (const lines::Remark& remark : lines::remarks) {
        if (remark.durability == durability) add(outcome, speech(remark.line));
    }
    // Reached with nothing said only by a wall bump off the remark values, or an arch or passage
    // never, since those always speak.
    if (outcome.reactionCount == 0) add(outcome, beep());
    return outcome;
}

bool applyBump(GameState& state, const MapCell& blocker, Scene& scene, PillarMove& move) {
    const BumpOutcome outcome = judgeBump(state.durability, state.archResistance, blocker.value());
    // Every reaction is shown before any ending starts.
    for (const Reaction& reaction : outcome.inOrder()) {
        if (reaction.kind == Reaction::Kind::say) {
            say(state, reaction.line);
        } else {
            platform::MessageBeep(platform::simpleBeep);
        }
    }
    switch (outcome.ending) {
        case Ending::none:
            return false;
        case Ending::cracked:
            playCrackedEnding(state, scene, move);
            return true;
        case Ending::arch:
            playArchEnding(state, scene, move);
            return true;
    }
    // Reached only for an ending value outside the three listed.
    return false;
}

}  // namespace game
