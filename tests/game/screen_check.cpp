// Checks on screen dumps (xwd) of the real game for the desktop tests: the pillar shown whole, a
// scene left intact, no black hole, a box beside the pillar.
//
// usage:
//   screen_check pillar DUMP X Y DATA_DIR
//       Every opaque pixel of the pillar's sprite (sheet 0, sprite 16 of DATA_DIR/images) appears
//       with its colour where the game puts it, in a 320 x 240 picture whose top-left pixel is at
//       (X, Y) of the dump: the sprite's top-left corner (160 - 16 - offsetX, 120 + 32 - offsetY).
//   screen_check same DUMP_A DUMP_B AREA [EXCLUDED]
//       The two dumps hold the same pixels in AREA, apart from those in EXCLUDED.
//   screen_check lit DUMP AREA EXCLUDED PERCENT
//       At most PERCENT of the pixels of AREA outside EXCLUDED are black.
//   screen_check beside DUMP X Y SCALE BOX SIDE DATA_DIR [MAX_DISTANCE]
//       The box (its frame included) at BOX stands on SIDE (below, above, right or left) of the
//       pillar, at most MAX_DISTANCE pixels (16 if not given) from its visible pixels and across
//       from them, and covers none of
//       them. The pillar is where the game draws it at rest in a 320 x 240 picture shown at SCALE
//       with its top-left pixel at (X, Y) of the dump (which may lie off the dump); every opaque
//       pixel of it that is on the dump and outside BOX must show with its colour there, or the
//       check fails as not finding the pillar.
// AREA and EXCLUDED are "x,y,width,height" in dump pixels. Exits 0 when the check holds, 1 when it
// does not (with a line on what was seen), 2 on bad arguments or an unreadable file.
#include "merva_image2/merva_image2.h"
#include "zanpo/image/image.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// An X window dump in ZPixmap format with 8-bit red, green and blue channels.
class Dump {
public:
    static std::optional<Dump> read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        if (bytes.size() < 100) return std::nullopt;
        Dump dump;
        auto field = [&bytes](int i) {
            const auto* p = &bytes[static_cast<std::size_t>(4 * i)];
            return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 |
                   std::uint32_t{p[2]} << 8 | p[3];
        };
        const std::uint32_t headerSize = field(0), version = field(1), format = field(2);
        dump.width_ = static_cast<int>(field(4));
        dump.height_ = static_cast<int>(field(5));
        dump.littleEndian_ = field(7) == 0;
        dump.bytesPerPixel_ = static_cast<int>(field(11) / 8);
        dump.bytesPerLine_ = field(12);
        const std::uint32_t colours = field(19);
        if (version != 7 || format != 2 || (dump.bytesPerPixel_ != 3 && dump.bytesPerPixel_ != 4) ||
            field(14) != 0xFF0000 || field(15) != 0x00FF00 || field(16) != 0x0000FF) {
            return std::nullopt;
        }
        const std::size_t start = headerSize + 12 * std::size_t{colours};
        if (bytes.size() <
            start + std::size_t{dump.bytesPerLine_} * static_cast<std::size_t>(dump.height_)) {
            return std::nullopt;
        }
        dump.pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
        return dump;
    }

    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // 0xRRGGBB of pixel (x, y); 0 outside the dump.
    std::uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        const unsigned char* p = &pixels_[std::size_t{bytesPerLine_} * static_cast<std::size_t>(y) +
                                          static_cast<std::size_t>(x * bytesPerPixel_)];
        std::uint32_t value = 0;
        for (int i = 0; i < bytesPerPixel_; ++i) {
            const int shift = littleEndian_ ? 8 * i : 8 * (bytesPerPixel_ - 1 - i);
            value |= std::uint32_t{p[i]} << shift;
        }
        return value & 0xFFFFFF;
    }

private:
    int width_ = 0, height_ = 0, bytesPerPixel_ = 0;
    std::uint32_t bytesPerLine_ = 0;
    bool littleEndian_ = true;
    std::vector<unsigned char> pixels_;
};

std::optional<Area> parseArea(const char* text) {
    Area a;
    char c1 = 0, c2 = 0, c3 = 0;
    std::istringstream in(text);
    if (!(in >> a.x >> c1 >> a.y >> c2 >> a.width >> c3 >> a.height) || c1 != ',' || c2 != ',' ||
        c3 != ',') {
        return std::nullopt;
    }
    return a;
}

int usage() {
    std::fputs(
        "usage: screen_check pillar DUMP X Y DATA_DIR | same DUMP_A DUMP_B AREA [EXCLUDED] |"
        " lit DUMP AREA EXCLUDED PERCENT | beside DUMP X Y SCALE BOX SIDE DATA_DIR"
        " [MAX_DISTANCE]\n",
        stderr);
    return 2;
}

int checkPillar(const Dump& dump, int left, int top, const std::string& dataDirectory) {
    if (SDL_Init(0) < 0) return 2;
    const zanpo::image::UniqueSurface sheet = merva_image2::loadTileSheet(
        dataDirectory + "/images/" + std::string(merva_image2::sheetFileNames[0]));
    const merva_image2::SpriteInfo info = *merva_image2::lookupSprite(0, 16);
    const int spriteX = left + 320 / 2 - 16 - info.offsetX;
    const int spriteY = top + 240 / 2 + 32 - info.offsetY;
    const SDL_PixelFormat& format = *sheet->format;
    const bool blended = (sheet->flags & SDL_SRCALPHA) != 0 && format.Amask != 0;
    int opaque = 0, wrong = 0;
    SDL_LockSurface(sheet.get());
    for (int y = 0; y < info.rect.h; ++y) {
        for (int x = 0; x < info.rect.w; ++x) {
            const Uint32 pixel =
                zanpo::image::getPixel(sheet.get(), info.rect.x + x, info.rect.y + y);
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(pixel, sheet->format, &r, &g, &b, &a);
            if (blended ? a != 255 : pixel == format.colorkey) continue;
            ++opaque;
            const std::uint32_t expected = std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
            if (dump.at(spriteX + x, spriteY + y) != expected) ++wrong;
        }
    }
    SDL_UnlockSurface(sheet.get());
    SDL_Quit();
    std::printf("pillar: %d of %d pixels not shown\n", wrong, opaque);
    return opaque > 0 && wrong == 0 ? 0 : 1;
}

int checkSame(const Dump& a, const Dump& b, const Area& area, const Area& excluded) {
    int differing = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (!excluded.contains(x, y) && a.at(x, y) != b.at(x, y)) ++differing;
        }
    }
    std::printf("same: %d pixels differ\n", differing);
    return differing == 0 ? 0 : 1;
}

int checkLit(const Dump& dump, const Area& area, const Area& excluded, double percent) {
    int counted = 0, black = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            if (excluded.contains(x, y)) continue;
            ++counted;
            if (dump.at(x, y) == 0) ++black;
        }
    }
    std::printf("lit: %d of %d pixels black\n", black, counted);
    return counted > 0 && 100.0 * black <= percent * counted ? 0 : 1;
}

// The largest distance, in dump pixels, allowed by default between a box and the pillar it stands
// beside: the game leaves 8.
constexpr int besideGap = 16;

int checkBeside(const Dump& dump, int left, int top, int scale, const Area& box,
                const std::string& side, const std::string& dataDirectory, int maxDistance) {
    if (SDL_Init(0) < 0) return 2;
    const zanpo::image::UniqueSurface sheet = merva_image2::loadTileSheet(
        dataDirectory + "/images/" + std::string(merva_image2::sheetFileNames[0]));
    const merva_image2::SpriteInfo info = *merva_image2::lookupSprite(0, 16);
    const int spriteX = 320 / 2 - 16 - info.offsetX;  // in picture pixels
    const int spriteY = 240 / 2 + 32 - info.offsetY;
    const SDL_PixelFormat& format = *sheet->format;
    const bool blended = (sheet->flags & SDL_SRCALPHA) != 0 && format.Amask != 0;
    int onScreen = 0, wrong = 0, covered = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);  // visible pixels' bounds
    SDL_LockSurface(sheet.get());
    for (int sy = 0; sy < info.rect.h; ++sy) {
        for (int sx = 0; sx < info.rect.w; ++sx) {
            const Uint32 pixel =
                zanpo::image::getPixel(sheet.get(), info.rect.x + sx, info.rect.y + sy);
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRGBA(pixel, sheet->format, &r, &g, &b, &a);
            if (blended ? a == 0 : pixel == format.colorkey) continue;
            const bool opaque = !blended || a == 255;
            const std::uint32_t colour = std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx) {
                    const int x = left + (spriteX + sx) * scale + dx;
                    const int y = top + (spriteY + sy) * scale + dy;
                    if (!dump.contains(x, y)) continue;
                    ++onScreen;
                    x0 = std::min(x0, x), y0 = std::min(y0, y);
                    x1 = std::max(x1, x + 1), y1 = std::max(y1, y + 1);
                    if (box.contains(x, y)) {
                        ++covered;
                    } else if (opaque && dump.at(x, y) != colour) {
                        ++wrong;
                    }
                }
            }
        }
    }
    SDL_UnlockSurface(sheet.get());
    SDL_Quit();
    const int boxRight = box.x + box.width, boxBottom = box.y + box.height;
    std::printf(
        "beside: pillar %d,%d,%d,%d on screen, box %d,%d,%d,%d; %d of %d pixels covered,"
        " %d not shown\n",
        x0, y0, x1 - x0, y1 - y0, box.x, box.y, box.width, box.height, covered, onScreen, wrong);
    if (onScreen == 0 || wrong > 0 || covered > 0) return 1;
    // The distance from the pillar on the box's side, and whether the box lies across from it.
    int distance = 0;
    bool across = false;
    if (side == "below" || side == "above") {
        distance = side == "below" ? box.y - y1 : y0 - boxBottom;
        across = box.x < x1 && boxRight > x0;
    } else if (side == "right" || side == "left") {
        distance = side == "right" ? box.x - x1 : x0 - boxRight;
        across = box.y < y1 && boxBottom > y0;
    } else {
        return 2;
    }
    std::printf(
        "beside: the box is %d pixels %s the pillar%s\n", distance,
        side == "below" || side == "above" ? side.c_str() : ("to the " + side + " of").c_str(),
        across ? "" : ", not across from it");
    return distance >= 0 && distance <= maxDistance && across ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string& command = args[0];
    if (command == "pillar" && args.size() == 5) {
        const auto dump = Dump::read(args[1]);
        if (!dump) return usage();
        return checkPillar(*dump, std::stoi(args[2]), std::stoi(args[3]), args[4]);
    }
    if (command == "same" && (args.size() == 4 || args.size() == 5)) {
        const auto a = Dump::read(args[1]);
        const auto b = Dump::read(args[2]);
        const auto area = parseArea(args[3].c_str());
        const auto excluded = args.size() == 5 ? parseArea(args[4].c_str()) : Area{};
        if (!a || !b || !area || !excluded) return usage();
        return checkSame(*a, *b, *area, *excluded);
    }
    if (command == "lit" && args.size() == 5) {
        const auto dump = Dump::read(args[1]);
        const auto area = parseArea(args[2].c_str());
        const auto excluded = parseArea(args[3].c_str());
        if (!dump || !area || !excluded) return usage();
        return checkLit(*dump, *area, *excluded, std::stod(args[4]));
    }
    if (command == "beside" && (args.size() == 8 || args.size() == 9)) {
        const auto dump = Dump::read(args[1]);
        const auto box = parseArea(args[5].c_str());
        if (!dump || !box) return usage();
        return checkBeside(*dump, std::stoi(args[2]), std::stoi(args[3]), std::stoi(args[4]), *box,
                           args[6], args[7], args.size() == 9 ? std::stoi(args[8]) : besideGap);
    }
    return usage();
}
