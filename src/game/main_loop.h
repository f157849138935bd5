// The game main: start-up, the frame loop and its three ways out, and shut-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/render.h"
#include "game/state.h"

namespace game {

// Whether the key state array (indexed by SDL 1.2 key symbol) holds F4 down together with either
// Alt key: the player's request to quit at once.
bool altF4Held(const std::uint8_t* keys);

// Runs the whole game once: starts the media libraries, the window "ヌルベロ", the looped music,
// the tile sheets, both maps and the canvas, then one pass per frame until a quit event, Alt+F4 or
// an ending; shuts the media libraries down and returns 0. The working directory must hold data/.
// arguments is the program's argument list; of it only --scale N is read (see chooseScale).
// The loop's event drain also resizes the picture with the window and switches fullscreen on
// F11 or Alt+Enter (togglesFullscreen); none of this moves the pillar.
// Every failure leaves as zanpo::Error ("failed bgm", "failed qvmap", or a called module's
// message) without shutting the libraries down; nothing is caught here.
// Without an audio device the game plays silently; with one, music that cannot be played is
// "failed bgm".
std::int32_t gameMain(const std::vector<std::string>& arguments);

// gameMain's run on a state the caller owns, every frame drawn by draw: the headless test harness
// watches the state between calls into the game and the frames through draw. state should be a
// default-made GameState.
std::int32_t playGame(GameState& state, const std::vector<std::string>& arguments,
                      SceneDrawer draw = drawScene);

}  // namespace game
