// Where a message box goes: beside the speaker in the owner's picture, always on the screen; and
// its width for a caption.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

using platform::BoxLayout;
using platform::Point;
using platform::Rect;

// The game's picture: 320 x 240, the pillar's visible pixels at (137, 97), 46 x 74.
constexpr Rect pillar{137, 97, 46, 74};
// A box of 200 x 80 inside a frame with a 22-pixel title bar and 1-pixel borders: 202 x 103.
constexpr platform::FrameExtents frame{1, 1, 22, 1};
// The framed size is 200 plus two 1-pixel borders, by 80 plus the 22-pixel bar and one bottom
// border. The sweep builds the box's screen rectangle from these values.
constexpr int framedWidth = 202;
constexpr int framedHeight = 103;

// The owner's client area is exactly the 320 x 240 picture at the window's position. The picture
// and scale keep BoxLayout's defaults.
BoxLayout layout(Rect work, Point window, Rect speaker) {
    BoxLayout l;
    l.workArea = work;
    l.ownerClient = {window.x, window.y, 320, 240};
    l.speaker = speaker;
    l.boxWidth = 200;
    l.boxHeight = 80;
    l.frame = frame;
    return l;
}

struct Case {
    const char* name;
    BoxLayout layout;
    Point expected;
};
// gtest prints a parameter through this in failure messages, so a failing case shows its name.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// The picture is drawn at twice its size, 640 x 480, at (80, 60) inside an 800 x 600 client area.
BoxLayout scaledLetterbox() {
    BoxLayout l = layout({0, 0, 1920, 1080}, {100, 50}, pillar);
    l.ownerClient = {100, 50, 800, 600};
    l.picture = {80, 60, 640, 480};
    l.scale = 2;
    return l;
}

// Worked through: with no speaker, 240 + (320 - 202) / 2 = 299 and 189 + (240 - 103) / 2 = 257.
// Beside the pillar the box keeps 8 pixels clear: below it, 368 is 8 past the pillar's bottom at
// 189 + 97 + 74 = 360. In the scaled case the pillar's centre at 100 + 80 + 2 x 160 = 500 gives
// 500 - 101 = 399. In the panel case, centring at (-41, 18) is pushed to (0, 30).
const Case cases[] = {
    {"no speaker: centred on the picture", layout({0, 0, 800, 600}, {240, 189}, {}), {299, 257}},
    {"below the pillar, centred on it", layout({0, 0, 800, 600}, {240, 189}, pillar), {299, 368}},
    {"above it when the window sits at the screen's bottom",
     layout({0, 0, 800, 600}, {240, 360}, pillar),
     {299, 346}},
    {"to its right on a low screen", layout({0, 0, 600, 220}, {0, 0}, pillar), {191, 83}},
    {"to its left on a low screen's right edge",
     layout({0, 0, 600, 220}, {400, 0}, pillar),
     {327, 83}},
    {"no room anywhere: covering the least of it",
     layout({0, 0, 250, 150}, {0, 0}, pillar),
     {48, 0}},
    {"a scaled picture letterboxed in a larger window", scaledLetterbox(), {399, 460}},
    {"pushed onto a work area below a panel", layout({0, 30, 800, 570}, {-100, -50}, {}), {0, 30}},
    {"larger than the work area: its top-left corner",
     layout({0, 0, 150, 80}, {0, 0}, pillar),
     {0, 0}},
};

class BoxPlacement : public testing::TestWithParam<Case> {};

TEST_P(BoxPlacement, Table) {
    const Case& c = GetParam();
    EXPECT_EQ(platform::placeBox(c.layout), c.expected);
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// The cast keeps bytes above 0x7F from reaching isalnum as negative values.
INSTANTIATE_TEST_SUITE_P(Cases, BoxPlacement, testing::ValuesIn(cases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// The comparisons are strict, so rectangles that only share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Wherever the window stands, even partly off the screen, the box lies on the screen; it never
// covers the pillar.
TEST(BoxPlacementSweep, OnTheScreenAndClearOfThePillarEverywhere) {
    const Rect work{0, 24, 1024, 744};
    for (int x = -300; x <= 1000; x += 20) {
        for (int y = -200; y <= 760; y += 20) {
            // Steps of 20 pixels put the window partly off every side of the 1024 x 744 work area,
            // which starts 24 pixels down.
            const Point at = platform::placeBox(layout(work, {x, y}, pillar));
            const Rect box{at.x, at.y, framedWidth, framedHeight};
            // ASSERT stops at the first bad position instead of reporting every one of the
            // thousands of windows tried.
            ASSERT_TRUE(box.x >= work.x && box.y >= work.y &&
                        box.x + box.width <= work.x + work.width &&
                        box.y + box.height <= work.y + work.height)
                << "window at " << x << ", " << y << ": box at " << at.x << ", " << at.y;
            // The pillar's screen position is the window's position plus the pillar's offset in
            // the picture, with no scaling applied.
            const Rect onScreen{x + pillar.x, y + pillar.y, pillar.width, pillar.height};
            ASSERT_FALSE(overlaps(box, onScreen)) << "window at " << x << ", " << y;
        }
    }
}

TEST(PicturePlacement, WholeWindowAtScaleOneUntilTold) {
    // These two hold only while nothing earlier in the test program has set the placement.
    EXPECT_TRUE(platform::picturePlacement().empty());
    EXPECT_EQ(platform::pictureScale(), 1);
    platform::setPicturePlacement({80, 60, 640, 480}, 2);
    EXPECT_EQ(platform::picturePlacement(), (Rect{80, 60, 640, 480}));
    EXPECT_EQ(platform::pictureScale(), 2);
    // The test ends on an empty rectangle and a scale of 0, which also checks the clamp of the
    // scale to 1.
    platform::setPicturePlacement({}, 0);
    EXPECT_EQ(platform::pictureScale(), 1) << "a scale below 1 counts as 1";
}

}  // namespace
