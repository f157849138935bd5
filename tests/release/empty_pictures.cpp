// Builds image files of every format that SDL_image decodes into a picture without pixels.
#include "empty_pictures.h"

#include <cstdint>
#include <string_view>

namespace release {
namespace {

void little(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

void big(std::string& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

std::string zeros(std::size_t count) { return std::string(count, '\0'); }

// An icon (type 1) or cursor (type 2) file of one 32-bit image whose header says width x height;
// the height in the bitmap header counts the colour and mask rows, twice the picture's.
std::string iconFile(std::uint16_t type, std::int32_t width, std::int32_t height) {
    std::string out;
    little(out, 0, 2);  // reserved
    little(out, type, 2);
    little(out, 1, 2);                                   // one image
    little(out, static_cast<std::uint32_t>(width), 1);   // directory entry: width
    little(out, static_cast<std::uint32_t>(height), 1);  // height
    little(out, 0, 2);                                   // colours, reserved
    little(out, 1, 2);                                   // planes or hot spot x
    little(out, 32, 2);                                  // bits or hot spot y
    little(out, 40 + 64, 4);                             // bytes of the image
    little(out, 6 + 16, 4);                              // where the image starts
    little(out, 40, 4);                                  // BITMAPINFOHEADER
    little(out, static_cast<std::uint32_t>(width), 4);
    little(out, static_cast<std::uint32_t>(2 * height), 4);
    little(out, 1, 2);
    little(out, 32, 2);
    out += zeros(24);  // compression, sizes, resolution, colours
    return out + zeros(64);
}

std::string chunk(std::string_view type, const std::string& data) {
    std::string out{type};
    big(out, static_cast<std::uint32_t>(data.size()), 4);
    out += data;
    if (data.size() % 2 != 0) out += '\0';
    return out;
}

// An IFF picture: "PBM " (chunky, 8 bits) or "ILBM" (one bit plane), its bitmap header saying
// width x height, a palette and an empty body.
std::string iffFile(std::string_view form, std::uint16_t width, std::uint16_t height) {
    const bool chunky = form == "PBM ";
    std::string header;
    big(header, width, 2);
    big(header, height, 2);
    big(header, 0, 4);               // position
    big(header, chunky ? 8 : 1, 1);  // planes
    big(header, 0, 3);               // no mask, no compression, pad
    big(header, 0, 2);               // transparent colour
    big(header, 0x0101, 2);          // aspect
    big(header, width, 2);           // page
    big(header, height, 2);
    const std::string body = std::string{form} + chunk("BMHD", header) +
                             chunk("CMAP", zeros(chunky ? 768 : 6)) + chunk("BODY", "");
    std::string out = "FORM";
    big(out, static_cast<std::uint32_t>(body.size()), 4);
    return out + body;
}

// A version 5 run-length PCX of 8 bits in one plane whose corners are (0, 0) and (xMax, yMax):
// width xMax + 1, height yMax + 1.
std::string pcxFile(std::int16_t xMax, std::int16_t yMax) {
    std::string out;
    little(out, 10, 1);  // maker
    little(out, 5, 1);   // version
    little(out, 1, 1);   // run-length encoded
    little(out, 8, 1);   // bits per pixel
    little(out, 0, 4);   // xMin, yMin
    little(out, static_cast<std::uint16_t>(xMax), 2);
    little(out, static_cast<std::uint16_t>(yMax), 2);
    little(out, 0x00480048, 4);  // 72 dpi
    out += zeros(48 + 1);        // 16-colour palette, reserved
    little(out, 1, 1);           // planes
    little(out, 4, 2);           // bytes per line
    out += zeros(2 + 4 + 54);
    out += std::string("\xFF\x00\xFF\x00", 4);  // a few runs of colour 0
    out += '\x0C';                              // the 256-colour palette follows
    return out + zeros(768);
}

// A GIMP file of width x height (read as unsigned 32-bit) in RGB, without properties or layers.
std::string xcfFile(std::int32_t width, std::int32_t height) {
    std::string out("gimp xcf file", 14);
    big(out, static_cast<std::uint32_t>(width), 4);
    big(out, static_cast<std::uint32_t>(height), 4);
    big(out, 0, 4);  // RGB
    big(out, 0, 4);  // the end of the properties: type 0
    big(out, 0, 4);  // and length 0
    big(out, 0, 4);  // no layer
    big(out, 0, 4);  // no channel
    return out;
}

// An XV thumbnail (8-bit 3-3-2 colour) of width x height with no pixel bytes.
std::string xvFile(int width, int height) {
    return "P7 332\n#END_OF_COMMENTS\n" + std::to_string(width) + " " + std::to_string(height) +
           " 255\n";
}

}  // namespace

std::string gifFile(int width, int height, bool comment) {
    std::string out = "GIF89a";
    little(out, static_cast<std::uint32_t>(width), 2);  // the logical screen
    little(out, static_cast<std::uint32_t>(height), 2);
    little(out, 0x80, 1);  // a global table of two colours
    little(out, 0, 2);     // background, aspect
    out += zeros(3) + std::string("\xFF\xFF\xFF", 3);
    if (comment) out += std::string("\x21\xFE\x05hello\x00", 9);
    out += '\x2C';
    little(out, 0, 4);  // left, top
    little(out, static_cast<std::uint32_t>(width), 2);
    little(out, static_cast<std::uint32_t>(height), 2);
    little(out, 0, 1);  // no local table, not interlaced
    // Code size 2: a clear code, one pixel of colour 0, the end code, in one data block.
    out += std::string("\x02\x02\x44\x01\x00", 5);
    return out + '\x3B';
}

std::vector<EmptyPicture> gifsWithoutPixels() {
    return {
        {"gif_0x4", gifFile(0, 4, false), 0, 4},
        {"gif_4x0", gifFile(4, 0, false), 4, 0},
        {"gif_0x0_after_a_comment", gifFile(0, 0, true), 0, 0},
    };
}

std::vector<EmptyPicture> emptyPictures() {
    return {
        {"cur_0x0", iconFile(2, 0, 0), 0, 0},
        {"cur_0x4", iconFile(2, 0, 4), 0, 4},
        {"cur_4x0", iconFile(2, 4, 0), 4, 0},
        {"ico_0x0", iconFile(1, 0, 0), 0, 0},
        {"ico_0x4", iconFile(1, 0, 4), 0, 4},
        {"ico_4x0", iconFile(1, 4, 0), 4, 0},
        {"lbm_pbm_0x0", iffFile("PBM ", 0, 0), 0, 0},
        // The width is rounded up to whole 16-pixel words.
        {"lbm_pbm_4x0", iffFile("PBM ", 4, 0), 16, 0},
        {"lbm_ilbm_0x0", iffFile("ILBM", 0, 0), 0, 0},
        {"lbm_ilbm_4x0", iffFile("ILBM", 4, 0), 16, 0},
        {"pcx_0x0", pcxFile(-1, -1), 0, 0},
        {"pcx_0x4", pcxFile(-1, 3), 0, 4},
        {"pcx_4x0", pcxFile(3, -1), 4, 0},
        {"pcx_minus4x4", pcxFile(-5, 3), -4, 4},
        {"xcf_0x0", xcfFile(0, 0), 0, 0},
        {"xcf_0x4", xcfFile(0, 4), 0, 4},
        {"xcf_4x0", xcfFile(4, 0), 4, 0},
        {"xcf_minus4x4", xcfFile(-4, 4), -4, 4},
        {"xv_0x0", xvFile(0, 0), 0, 0},
        {"xv_4x0", xvFile(4, 0), 4, 0},
    };
}

}  // namespace release
