// The web page's own notices from the program.
#include "platform/web/page.h"

// The page's side, in platform.js: calls Module.onGameEnd(status) when the page has one.
extern "C" void web_game_ended(int status);

namespace platform::web {

void gameEnded(int status) { web_game_ended(status); }

}  // namespace platform::web
