// The walking direction a touch on the web page asks for: the nearest screen step by angle.
#include "platform/web/touch_direction.h"

#include <cmath>

namespace platform::web {

KeyDirection touchDirection(Point finger, Rect pillar) {
    if (finger.x >= pillar.x && finger.x < pillar.x + pillar.width && finger.y >= pillar.y &&
        finger.y < pillar.y + pillar.height) {
        return {};
    }
    // Twice the offset from the pillar's centre, so that the centre of an odd size stays whole.
    const double towardX = 2.0 * finger.x - (2.0 * pillar.x + pillar.width);
    const double towardY = 2.0 * finger.y - (2.0 * pillar.y + pillar.height);
    const double length = std::hypot(towardX, towardY);
    if (length == 0) return {};
    KeyDirection best;
    double bestCosine = -2;
    for (const ScreenStep& step : screenSteps) {
        const double cosine =
            (towardX * step.x + towardY * step.y) / (length * std::hypot(step.x, step.y));
        if (cosine > bestCosine) {
            bestCosine = cosine;
            best = step.keys;
        }
    }
    return best;
}

}  // namespace platform::web
