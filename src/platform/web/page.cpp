// The web page's own notices from the program.
#include "platform/web/page.h"

#include <emscripten.h>

namespace platform::web {
namespace {

EM_JS(void, web_game_ended, (int status), {
    if (Module.onGameEnd) Module.onGameEnd(status);
});

}  // namespace

void gameEnded(int status) { web_game_ended(status); }

}  // namespace platform::web
