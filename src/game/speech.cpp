// Saying a line: translated into the player's language, then to the dialog module, which converts
// it and shows the box.
#include "game/speech.h"

#include "platform/platform.h"
#include "translation/translation.h"
#include "zanpo/dialog/dialog.h"
#include "zanpo/init/init.h"

namespace game {

void say(GameState& state, const Line& line) {
    if (state.closing) return;
    zanpo::dialog::showDialog(translation::translate(line.text),
                              translation::translate(line.caption), platform::MB_OK);
    goesOn(state);
}

bool goesOn(GameState& state) {
    if (!state.closing && zanpo::init::closeRequested()) state.closing = true;
    return !state.closing;
}

}  // namespace game
