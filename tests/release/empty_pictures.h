// Image files that the linked SDL_image decodes, by their content, into a picture without pixels:
// no columns, no rows, or a negative width.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace release {

// One such file and the extent SDL_image hands back for it (width or height 0 or below).
struct EmptyPicture {
    std::string name;  // the format and the extent, as in a test name: "pcx_0x4"
    std::string content;
    int width = 0;
    int height = 0;
};
inline void PrintTo(const EmptyPicture& picture, std::ostream* out) { *out << picture.name; }

// Every format SDL_image 1.2 recognises by its content that can yield such a picture, with each
// extent it can yield. The others cannot, for these reasons (as probed on SDL_image 1.2.12 with
// libpng 1.6, libjpeg-turbo, libtiff 6 and libwebp 7):
// - BMP: the loader refuses a width or height of 0 or below ("bad dimensions"); a negative
//   height in the header means rows stored top down, a whole picture.
// - GIF: the decoder stores its first pixel before it looks at the extent, so a GIF without
//   columns or rows makes the library itself write through the empty picture's null pixel
//   pointer and crash inside IMG_Load: no picture ever comes back. Extents are unsigned 16 bit.
//   The game refuses such a GIF before the library sees it (gifsWithoutPixels below).
// - JPG: libjpeg refuses a frame of width or height 0 ("empty image"); extents are unsigned.
// - PNG: libpng refuses 0 in IHDR, and extents above 2^31 - 1 ("out of range").
// - PNM (P1 to P6): the loader refuses an extent of 0 and reads no sign.
// - TIF: libtiff refuses a directory with no strips or zero-length rows; an extent of 2^31 or
//   more is refused as a row too wide.
// - WEBP: libwebp refuses a lossy frame of width or height 0; the lossless and extended headers
//   store the extent less one.
// - XPM: the loader refuses a header line with an extent of 0 or below.
// - TGA: has no signature and is chosen by the file name's extension only; a sheet's name ends in
//   .png, so a sheet is never read as TGA.
// - Negative heights: PCX and XCF allocate height times row length and fail ("Out of memory");
//   ICO and CUR refuse any negative extent; LBM extents are unsigned, and XV refuses a sign.
// - Zero width with rows, in LBM and XV: reading a row of no bytes counts as a failed read.
std::vector<EmptyPicture> emptyPictures();

// GIFs whose first picture has no columns or no rows, which the library cannot be given at all;
// width and height are those of the image descriptor. One has a comment block before the image
// and a global colour table, so that a reader must walk the blocks to find the extent.
std::vector<EmptyPicture> gifsWithoutPixels();

// A GIF of width x height in two colours whose data holds one pixel of colour 0 (a decoder fills
// the rest), with an optional comment block before
// the image.
std::string gifFile(int width, int height, bool comment);

}  // namespace release
