// The one rule the game state keeps for itself: counting the sinking frames.
#include "game/state.h"

namespace game {

void countSinkingFrame(GameState& state) {
    if (state.sinkMode != 0) ++state.sinkFrames;
}

}  // namespace game
