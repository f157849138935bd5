// A line of speech and the one way the game says it: a modal message box.
#pragma once

#include <string_view>

#include "game/state.h"

namespace game {

// One line: the box's text (UTF-8; a line feed breaks the line) and its caption, the speaker
// ("柱", "アーチ") or the scene ("プロローグ", "説明", "エピローグ").
struct Line {
    std::string_view text;
    std::string_view caption;
    friend bool operator==(const Line&, const Line&) = default;
};

// Shows line in a modal box of type 0 (one OK button, no icon) through zanpo::dialog::showDialog
// and returns when it has been closed. Text and caption are each translated first
// (translation::translate): as written where the player's language has no catalogue. While
// state.closing, shows nothing. A close request that came while the box was open (it closes the
// box) sets state.closing.
void say(GameState& state, const Line& line);

// Whether the game goes on: false once state.closing, which a close request waiting on the event
// queue now sets. The told parts ask between their frames.
bool goesOn(GameState& state);

}  // namespace game
