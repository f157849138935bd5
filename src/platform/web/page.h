// What the web page's process entry tells the page, beyond the platform's desktop calls.
#pragma once

namespace platform::web {

// The game has ended with the entry's exit code (0 after a normal end, -1 after a failure shown
// in a box): the page says so and offers a new game. Calls Module.onGameEnd(status) when the
// page defines it.
void gameEnded(int status);

}  // namespace platform::web
