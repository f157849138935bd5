// The walking direction a touch on the web page asks for: where the finger is against the pillar.
#pragma once

#include <array>

#include "platform/platform.h"

namespace platform::web {

// A direction as the arrow keys give it: dx -1 for Left, +1 for Right; dy -1 for Up, +1 for Down;
// both non-zero for two arrows held together; (0, 0) for none.
struct KeyDirection {
    int dx = 0;
    int dy = 0;
    friend bool operator==(const KeyDirection&, const KeyDirection&) = default;
};

// The pillar's move across the picture for one step in each of the eight directions, in picture
// pixels (x right, y down): the map scrolls under the pillar by the opposite amount. A step across
// the screen takes 48 frames of two pixels, a diagonal one 24 frames of two across and one down.
struct ScreenStep {
    KeyDirection keys;
    int x = 0;
    int y = 0;
};
inline constexpr std::array<ScreenStep, 8> screenSteps{{
    {{+1, 0}, 96, 0},
    {{+1, +1}, 48, 24},
    {{0, +1}, 0, 48},
    {{-1, +1}, -48, 24},
    {{-1, 0}, -96, 0},
    {{-1, -1}, -48, -24},
    {{0, -1}, 0, -48},
    {{+1, -1}, 48, -24},
}};

// Of the eight directions, the one whose screen step points most nearly (the smallest angle) from
// the pillar's centre toward the finger; none when the finger is on the pillar's rectangle. The
// finger and the pillar are in picture pixels. Ties go to the earlier entry of screenSteps.
KeyDirection touchDirection(Point finger, Rect pillar);

}  // namespace platform::web
