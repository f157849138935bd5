// The web page's touch direction: the finger against the pillar, by the steps' angles on screen.
#include "platform/web/touch_direction.h"

#include <gtest/gtest.h>

namespace {

using platform::Point;
using platform::Rect;
using platform::web::KeyDirection;
using platform::web::touchDirection;

// The pillar as the game sets it on the 320 x 240 picture: centred at (160, 120).
constexpr Rect pillar{150, 100, 20, 40};

struct Case {
    const char* what;
    Point finger;
    KeyDirection expected;
};

// The steps across the screen are twice as wide as they are tall, so the diagonals lie at about
// 26.6 degrees from the horizontal, not 45: the borders between directions are not those of
// eight equal sectors, and the cases at 14 and 63 degrees fall where equal sectors would differ.
constexpr Case cases[] = {
    {"right", {300, 120}, {+1, 0}},
    {"left", {10, 120}, {-1, 0}},
    {"up", {160, 5}, {0, -1}},
    {"down", {160, 235}, {0, +1}},
    {"along the down-right step", {260, 170}, {+1, +1}},
    {"along the up-left step", {60, 70}, {-1, -1}},
    {"along the up-right step", {260, 70}, {+1, -1}},
    {"along the down-left step", {60, 170}, {-1, +1}},
    {"14 degrees below the right: nearer the diagonal", {260, 145}, {+1, +1}},
    {"11 degrees below the right: nearer the right", {260, 140}, {+1, 0}},
    {"63 degrees below the right: nearer the down", {200, 200}, {0, +1}},
    {"63 degrees above the left: nearer the up", {120, 40}, {0, -1}},
    {"just right of the pillar's edge", {170, 120}, {+1, 0}},
    {"on the pillar", {155, 130}, {0, 0}},
    {"on the pillar's top-left corner", {150, 100}, {0, 0}},
};

TEST(TouchDirection, FingerAgainstThePillarGivesTheNearestScreenStep) {
    for (const Case& c : cases) {
        const KeyDirection got = touchDirection(c.finger, pillar);
        EXPECT_EQ(got, c.expected) << c.what << ": got (" << got.dx << ", " << got.dy << ")";
    }
}

// Each step of the table, taken as a finger's offset from the pillar, gives its own keys back:
// the table and the choice agree on every direction.
TEST(TouchDirection, EachStepGivesItsOwnKeys) {
    for (const auto& step : platform::web::screenSteps) {
        const Point finger{160 + step.x, 120 + step.y};
        const KeyDirection got = touchDirection(finger, pillar);
        EXPECT_EQ(got, step.keys) << "step (" << step.x << ", " << step.y << ")";
    }
}

}  // namespace
