// MessageBoxA on a web page: a modal <dialog> beside the speaker, awaited while the game waits.
#include "platform/platform.h"

#include <algorithm>
#include <array>
#include <string>

namespace platform {
namespace {

// The page's side, in platform.js (linked into the program).
extern "C" {
// Opens the page's box with the caption and text (Shift_JIS, lengths in bytes) and the warning
// sign when warning is non-zero. Return, Space, Escape and the OK button close it; the key that
// closes it goes no further, so the game never sees it pressed.
void web_box_open(const char* text, int textLength, const char* caption, int captionLength,
                  int warning);
// Writes the layout the placement needs into out (PageLayout below).
void web_box_measure(int* out);
// Puts the box's top-left corner at (x, y) and notes on it the speaker's area it keeps in view
// (sx, sy, sw, sh; empty for none), all in CSS pixels.
void web_box_move(int x, int y, int sx, int sy, int sw, int sh);
// Waits until the box is closed (returns 1) or ms milliseconds have passed (returns 0).
int web_box_wait(int ms);
void web_box_close();
}

constexpr int idleInterval = 16;  // ms between calls of the owner's idle hook

int length(const std::string& text) { return static_cast<int>(text.size()); }

// The page's layout as web_box_measure gives it, in CSS pixels: the page's visible area (x, y,
// width, height), the canvas's rectangle, its CSS pixels per canvas pixel (x1000), and the open
// box's width and height.
using PageLayout = std::array<int, 11>;

PageLayout measure() {
    PageLayout layout{};
    web_box_measure(layout.data());
    return layout;
}

// Puts the open box beside the speaker on the canvas as the page lays it out now.
void place(const PageLayout& layout) {
    // The canvas is shown at a whole number of CSS pixels per canvas pixel (per mille here).
    const int cssScale = std::max(1, (layout[8] + 500) / 1000);
    Rect picture = picturePlacement();
    if (!picture.empty()) {
        picture = {picture.x * cssScale, picture.y * cssScale, picture.width * cssScale,
                   picture.height * cssScale};
    }
    BoxLayout placement;
    placement.workArea = {layout[0], layout[1], layout[2], layout[3]};
    placement.ownerClient = {layout[4], layout[5], layout[6], layout[7]};
    placement.picture = picture;
    placement.scale = pictureScale() * cssScale;
    placement.speaker = speakerArea();
    placement.boxWidth = layout[9];
    placement.boxHeight = layout[10];
    const Point at = placeBox(placement);
    // The speaker in CSS pixels, as placeBox sees it: on the picture, inside the canvas.
    const Rect speaker = placement.speaker;
    const Rect shown = picture.empty() ? Rect{0, 0, 0, 0} : picture;
    web_box_move(at.x, at.y, placement.ownerClient.x + shown.x + speaker.x * placement.scale,
                 placement.ownerClient.y + shown.y + speaker.y * placement.scale,
                 speaker.width * placement.scale, speaker.height * placement.scale);
}

}  // namespace

int MessageBoxA(WindowHandle /*owner: the page has one window*/, const char* text,
                const char* caption, std::uint32_t type) {
    const std::string body = text != nullptr ? text : "";
    const std::string title = caption != nullptr ? caption : "Error";
    web_box_open(body.c_str(), length(body), title.c_str(), length(title),
                 (type & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION ? 1 : 0);
    PageLayout placed = measure();
    place(placed);

    const BoxIdleHook hook = boxIdleHook();
    if (hook != nullptr && hook() == BoxWatch::close) {
        web_box_close();
        return IDOK;
    }
    while (web_box_wait(idleInterval) == 0) {
        if (hook != nullptr && hook() == BoxWatch::close) {
            web_box_close();
            break;
        }
        // The page may lay the canvas out anew while the box is open (a resize, the header's
        // text, fullscreen): the box follows the speaker.
        if (const PageLayout now = measure(); now != placed) {
            placed = now;
            place(placed);
        }
    }
    return IDOK;
}

}  // namespace platform
