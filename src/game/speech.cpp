// Saying a line: the game's texts go to the dialog module, which converts them and shows the box.
#include "game/speech.h"

#include "platform/platform.h"
#include "zanpo/dialog/dialog.h"

namespace game {

void say(const Line& line) { zanpo::dialog::showDialog(line.text, line.caption, platform::MB_OK); }

}  // namespace game
