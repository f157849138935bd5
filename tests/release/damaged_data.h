// Data directories for the game with one file broken on purpose, built at run time from the real
// data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace release {

// The ways a data file can be wrong.
enum class Damage {
    missing,      // no file at all
    empty,        // 0 bytes
    truncated,    // the first half of the real file
    notAnImage,   // a line of text
    zeroPng,      // the real PNG with its header saying 0 x 0 pixels (checksum fixed)
    zeroBmp,      // a well-formed BMP of 0 x 0 pixels
    onePixelBmp,  // a BMP of 1 x 1 pixel
    halfSizeBmp,  // a BMP of half the real picture's width and height, patterned
};
std::string_view nameOf(Damage damage);
// Test names and failure messages show the damage by its name.
void PrintTo(Damage damage, std::ostream* out);

// What a file damaged that way holds, made from the real file at `original`; nullopt for
// Damage::missing. zeroPng and halfSizeBmp need `original` to be a PNG.
std::optional<std::string> damagedContent(const std::filesystem::path& original, Damage damage);

// An uncompressed 24-bit BMP of width x height pixels: pixel (0, 0) is magenta (the key colour
// the game takes from it), the rest a checkerboard of two stone greys in 8-pixel squares.
std::string bmpImage(std::int32_t width, std::int32_t height);

// Width and height from a PNG's header.
struct PngSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};
PngSize pngSize(const std::string& png);

// Makes `root`/data a copy of the game's data directory in which every file is a symbolic link
// to the real one, then replaces `relative` (such as "images/icon.bmp") by a plain file holding
// `content`, or removes it when content is nullopt.
void assembleData(const std::filesystem::path& root, const std::filesystem::path& relative,
                  const std::optional<std::string>& content);

// The same without any damage.
void assembleData(const std::filesystem::path& root);

}  // namespace release
