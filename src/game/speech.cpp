// Saying a line: translated into the player's language, then to the dialog module, which converts it and shows the box.
#include "game/speech.h"

#include "platform/platform.h"
#include "translation/translation.h"
#include "zanpo/dialog/dialog.h"

namespace game {

void say(const Line& line) {
    zanpo::dialog::showDialog(translation::translate(line.text), translation::translate(line.caption),
                              platform::MB_OK);
}

}  // namespace game
