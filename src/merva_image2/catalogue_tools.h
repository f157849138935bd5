// For tools and tests only (the game does not use these): walking the sprite catalogue whole.
#pragma once

#include <cstdint>

namespace merva_image2 {

// How many sprites the table of `sheet` holds: they are numbered 1 to spriteCount(sheet), each
// known to lookupSprite. 0 for a sheet outside 0 to 3.
std::int32_t spriteCount(int sheet);

// The smallest sheet, in pixels, that holds every sprite rectangle of the table of `sheet`
// (from its top-left corner); 0 x 0 for a sheet outside 0 to 3.
struct SheetExtent {
    int width = 0;
    int height = 0;
};
SheetExtent sheetExtent(int sheet);

}  // namespace merva_image2
