// Where message boxes go: the picture and the speaker they keep in view, the placement rule,
// the width a caption needs, and the hook that runs while a box is open.
#include "platform/platform.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr int speakerGap = 8;  // pixels between the speaker and a box beside it

Rect pictureRect{};  // empty: the whole client area
int pictureScaleFactor = 1;
Rect speakerRect{};
BoxIdleHook idleHook = nullptr;

int right(const Rect& r) { return r.x + r.width; }
int bottom(const Rect& r) { return r.y + r.height; }

int overlapArea(const Rect& a, const Rect& b) {
    const int w = std::min(right(a), right(b)) - std::max(a.x, b.x);
    const int h = std::min(bottom(a), bottom(b)) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

// Moves `start` the least way that puts [start, start + size) inside [low, high); low wins when
// the size does not fit.
int clampSpan(int start, int size, int low, int high) {
    return std::max(low, std::min(start, high - size));
}

Rect insideWorkArea(Rect box, const Rect& work) {
    box.x = clampSpan(box.x, box.width, work.x, right(work));
    box.y = clampSpan(box.y, box.height, work.y, bottom(work));
    return box;
}

// The picture in screen pixels.
Rect pictureOnScreen(const BoxLayout& layout) {
    const Rect inWindow = layout.picture.empty()
                              ? Rect{0, 0, layout.ownerClient.width, layout.ownerClient.height}
                              : layout.picture;
    return {layout.ownerClient.x + inWindow.x, layout.ownerClient.y + inWindow.y, inWindow.width,
            inWindow.height};
}

}  // namespace

void setPicturePlacement(Rect picture, int scale) {
    pictureRect = picture;
    pictureScaleFactor = std::max(scale, 1);
}

void setSpeakerArea(Rect speaker) { speakerRect = speaker; }

Rect picturePlacement() { return pictureRect; }
int pictureScale() { return pictureScaleFactor; }
Rect speakerArea() { return speakerRect; }

void setBoxIdleHook(BoxIdleHook hook) { idleHook = hook; }
BoxIdleHook boxIdleHook() { return idleHook; }

int boxWidthForCaption(int captionWidth) { return std::max(captionWidth, 0) + boxTitleMargin; }

Point placeBox(const BoxLayout& layout) {
    const Rect picture = pictureOnScreen(layout);
    // The framed box.
    const int width = layout.boxWidth + layout.frame.left + layout.frame.right;
    const int height = layout.boxHeight + layout.frame.top + layout.frame.bottom;

    if (layout.speaker.empty()) {
        const Rect centred{picture.x + (picture.width - width) / 2,
                           picture.y + (picture.height - height) / 2, width, height};
        const Rect placed = insideWorkArea(centred, layout.workArea);
        return {placed.x, placed.y};
    }

    const int scale = std::max(layout.scale, 1);
    const Rect speaker{picture.x + layout.speaker.x * scale, picture.y + layout.speaker.y * scale,
                       layout.speaker.width * scale, layout.speaker.height * scale};
    const int acrossX = speaker.x + (speaker.width - width) / 2;
    const int acrossY = speaker.y + (speaker.height - height) / 2;
    const std::array<Rect, 4> candidates{{
        {acrossX, bottom(speaker) + speakerGap, width, height},     // below
        {acrossX, speaker.y - speakerGap - height, width, height},  // above
        {right(speaker) + speakerGap, acrossY, width, height},      // to the right
        {speaker.x - speakerGap - width, acrossY, width, height},   // to the left
    }};

    Rect best{};
    int bestCover = -1;
    for (const Rect& candidate : candidates) {
        const Rect placed = insideWorkArea(candidate, layout.workArea);
        const int cover = overlapArea(placed, speaker);
        if (bestCover < 0 || cover < bestCover) {
            best = placed;
            bestCover = cover;
        }
        if (cover == 0) break;
    }
    return {best.x, best.y};
}

}  // namespace platform
