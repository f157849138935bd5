// The touch's walking direction for the page's script: the canvas's point in, the arrows out.
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/web/touch_direction.h"

// The arrows a finger at (x, y) asks for, x and y in canvas pixels (the screen SDL draws on),
// against the pillar as the game last set it (setSpeakerArea): 3 * (dy + 1) + (dx + 1) of the
// KeyDirection, so 4 for none (also before the game has set the pillar).
extern "C" EMSCRIPTEN_KEEPALIVE int nurubero_touch_direction(int x, int y) {
    const platform::Rect pillar = platform::speakerArea();
    if (pillar.empty()) return 4;
    const platform::Rect picture = platform::picturePlacement();
    const int scale = platform::pictureScale() > 0 ? platform::pictureScale() : 1;
    const platform::Point finger{(x - picture.x) / scale, (y - picture.y) / scale};
    const platform::web::KeyDirection keys = platform::web::touchDirection(finger, pillar);
    return 3 * (keys.dy + 1) + (keys.dx + 1);
}
