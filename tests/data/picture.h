// Loads a picture file of the game's data through SDL_image into a plain RGB grid for checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace data_test {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The see-through colour of every sheet and of the icon: each file holds it at pixel (0, 0).
inline constexpr Rgb kKey{255, 0, 255};

struct Picture {
    int width = 0, height = 0;
    bool hasAlpha = false;     // the file carries an alpha channel or surface alpha
    bool hasColorKey = false;  // the file itself marks a colour transparent (e.g. palette tRNS)
    std::vector<Rgb> pixels;   // row by row: pixel (x, y) is pixels[y * width + x]

    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool visible(int x, int y) const { return !(at(x, y) == kKey); }
};

// Path of a file under the project's data directory, e.g. "images/icon.bmp".
std::string dataPath(const std::string& relative);

// Loads with IMG_Load; throws std::runtime_error carrying SDL's message when that fails.
Picture loadPicture(const std::string& path);

// A colour that differs from the key but lies within `tolerance` of it in every channel: what
// blending a sprite's edge toward the key would leave behind.
bool nearKey(Rgb c, int tolerance = 48);

}  // namespace data_test
