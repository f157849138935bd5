// Prints the game's sprite catalogue as text, for the check that the art generator lays the
// sheets out the same way (catalogue_agreement.py).
//
// One line per sheet, "sheet NUMBER FILE SPRITES WIDTH HEIGHT" (the size that just holds its
// sprites), then one per sprite of it,
// "sprite SHEET NUMBER X Y W H OFFSETX OFFSETY" (pixels), sheets and sprites in number order.
#include <cstdio>
#include <string>

#include "merva_image2/catalogue_tools.h"
#include "merva_image2/merva_image2.h"

int main() {
    for (int sheet = 0; sheet < merva_image2::sheetCount; ++sheet) {
        const std::string file(merva_image2::sheetFileNames[static_cast<std::size_t>(sheet)]);
        const merva_image2::SheetExtent extent = merva_image2::sheetExtent(sheet);
        std::printf("sheet %d %s %d %d %d\n", sheet, file.c_str(), merva_image2::spriteCount(sheet),
                    extent.width, extent.height);
        for (int n = 1; n <= merva_image2::spriteCount(sheet); ++n) {
            const merva_image2::SpriteInfo info = *merva_image2::lookupSprite(sheet, n);
            std::printf("sprite %d %d %d %d %d %d %d %d\n", sheet, n, info.rect.x, info.rect.y,
                        info.rect.w, info.rect.h, info.offsetX, info.offsetY);
        }
    }
    return 0;
}
