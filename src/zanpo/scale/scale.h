// Whole-number scaling of the game's picture for a bigger window: the scale to choose and the
// pixels.
//
// Plain arithmetic and plain pixel buffers only, so that it runs and is tested without a display.
// Sizes and positions are in pixels, x the column and y the row.
#pragma once

#include <cstdint>
#include <optional>

namespace zanpo::scale {

// The largest whole-number scale there is: 320 x 240 becomes 2560 x 1920.
inline constexpr int maxScale = 8;

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Where the scaled picture lies in a window: its top-left corner (negative when the window is
// smaller than the picture at scale 1, which then shows only its middle) and its scale.
struct Placement {
    int x = 0;
    int y = 0;
    int scale = 1;
    friend bool operator==(const Placement&, const Placement&) = default;
};

// The largest scale from 1 to maxScale at which picture fits inside area; 1 when even scale 1
// does not fit.
int largestScale(Size area, Size picture);

// The scale a window opens at: the largest with which it fits within half the desktop's width and
// half its height, at least 1; 1 when the desktop's size is unknown.
int defaultScale(std::optional<Size> desktop, Size picture);

// The picture in a window of the given size: the largest scale that fits, centred (the odd pixel
// of an odd margin goes right or below).
Placement centre(Size window, Size picture);

// A block of pixels in memory: rows of width pixels of bytesPerPixel bytes (1 a palette index;
// 2, 3, 4 the pixel value's bytes as stored), each row starting pitch bytes after the previous.
struct Pixels {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes
    int bytesPerPixel = 0;
};
struct ConstPixels {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes
    int bytesPerPixel = 0;
};

// A rectangle of target pixels, clipped to the target; empty (zero width or height) when nothing
// of it lies inside.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The target pixels that the picture of size `picture` covers when placed at `at` in a target of
// size `target`.
Rect coveredRect(Size target, Size picture, Placement at);

// Draws source into target at `at`: every source pixel becomes a scale x scale block of the same
// value, blocks outside target are cut off. Source and target have the same bytesPerPixel (1 to
// 4) and do not overlap; target pixels outside the picture are left as they are.
void scalePicture(ConstPixels source, Pixels target, Placement at);

// Sets every target pixel outside `keep` to value (a pixel value of bytesPerPixel bytes, stored
// in host byte order; for 3 bytes, least significant byte first).
void fillOutside(Pixels target, Rect keep, std::uint32_t value);

}  // namespace zanpo::scale
