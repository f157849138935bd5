// Whole-number scaling: scale choice, centring, and the block copy with its black surround.
#include "zanpo/scale/scale.h"

#include <algorithm>
#include <cstring>

namespace zanpo::scale {
namespace {

// A pixel of three bytes, copied as it is stored.
struct Pixel24 {
    std::uint8_t bytes[3];
};
// memcpy moves and steps by sizeof(Pixel), so the three-byte struct must carry no padding.
static_assert(sizeof(Pixel24) == 3);

// Writes count source pixels as blocks Scale pixels wide. The fixed scale lets the compiler
// unroll the inner copy, which is where the time goes.
template <typename Pixel, int Scale>
void widenBlocks(const std::uint8_t* source, std::uint8_t* target, int count) {
    // The target advances Scale pixels for each source pixel, so it must hold count * Scale
    // pixels; each source pixel is read once into value.
    for (int i = 0; i < count; ++i) {
        Pixel value;
        std::memcpy(&value, source + i * sizeof(Pixel), sizeof(Pixel));
        for (int j = 0; j < Scale; ++j)
            std::memcpy(target + j * sizeof(Pixel), &value, sizeof(Pixel));
        target += Scale * sizeof(Pixel);
    }
}

template <typename Pixel>
void widenBlocks(const std::uint8_t* source, std::uint8_t* target, int count, int scale) {
    // Scales 1 to 8 use fixed copies, 1 being a single plain row copy; any larger scale falls
    // through to the loop below, which does the same work with a run-time count.
    switch (scale) {
        case 1:
            std::memcpy(target, source, static_cast<std::size_t>(count) * sizeof(Pixel));
            return;
        case 2:
            widenBlocks<Pixel, 2>(source, target, count);
            return;
        case 3:
            widenBlocks<Pixel, 3>(source, target, count);
            return;
        case 4:
            widenBlocks<Pixel, 4>(source, target, count);
            return;
        case 5:
            widenBlocks<Pixel, 5>(source, target, count);
            return;
        case 6:
            widenBlocks<Pixel, 6>(source, target, count);
            return;
        case 7:
            widenBlocks<Pixel, 7>(source, target, count);
            return;
        case 8:
            widenBlocks<Pixel, 8>(source, target, count);
            return;
        default:
            break;
    }
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < scale; ++j)
            std::memcpy(target + j * sizeof(Pixel), source, sizeof(Pixel));
        source += sizeof(Pixel);
        target += static_cast<std::size_t>(scale) * sizeof(Pixel);
    }
}

void widenBlocks(int bytesPerPixel, const std::uint8_t* source, std::uint8_t* target, int count,
                 int scale) {
    // Pixel sizes other than 1 to 4 bytes write nothing.
    switch (bytesPerPixel) {
        case 1:
            widenBlocks<std::uint8_t>(source, target, count, scale);
            return;
        case 2:
            widenBlocks<std::uint16_t>(source, target, count, scale);
            return;
        case 3:
            widenBlocks<Pixel24>(source, target, count, scale);
            return;
        case 4:
            widenBlocks<std::uint32_t>(source, target, count, scale);
            return;
        default:
            return;
    }
}

// `run` pixels of one value from target.
void fillRun(std::uint8_t* target, int run, int bytesPerPixel, std::uint32_t value) {
    std::uint8_t bytes[4];
    switch (bytesPerPixel) {
        case 1:
            std::memset(target, static_cast<int>(value & 0xFF), static_cast<std::size_t>(run));
            return;
        case 2: {
            const auto pixel = static_cast<std::uint16_t>(value);
            for (int i = 0; i < run; ++i) std::memcpy(target + 2 * i, &pixel, 2);
            return;
        }
        // Three-byte pixels take value's low three bytes, lowest first; 1- and 2-byte pixels keep
        // only the low byte or the low two bytes.
        case 3:
            bytes[0] = static_cast<std::uint8_t>(value);
            bytes[1] = static_cast<std::uint8_t>(value >> 8);
            bytes[2] = static_cast<std::uint8_t>(value >> 16);
            for (int i = 0; i < run; ++i) std::memcpy(target + 3 * i, bytes, 3);
            return;
        case 4:
            for (int i = 0; i < run; ++i) std::memcpy(target + 4 * i, &value, 4);
            return;
        default:
            return;
    }
}

// count copies of the one pixel at source.
void repeatPixel(const std::uint8_t* source, std::uint8_t* target, int count, int bytesPerPixel) {
    for (int i = 0; i < count; ++i) {
        std::memcpy(target + static_cast<std::ptrdiff_t>(i) * bytesPerPixel, source,
                    static_cast<std::size_t>(bytesPerPixel));
    }
}

// Floor division for a positive divisor.
int floorDiv(int value, int divisor) {
    // Rounds down rather than toward zero: floorDiv(-1, 4) = -((1 + 3) / 4) = -1, where -1 / 4
    // would give 0; floorDiv(10, 4) = 2.
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

int largestScale(Size area, Size picture) {
    if (picture.width <= 0 || picture.height <= 0) return 1;
    // A 320 x 240 picture in 1920 x 1080 fits min(6, 4) = 4 times; an area smaller than the
    // picture gives 0, raised to 1, and a picture of no size also gets 1.
    const int fits = std::min(area.width / picture.width, area.height / picture.height);
    return std::clamp(fits, 1, maxScale);
}

int defaultScale(std::optional<Size> desktop, Size picture) {
    if (!desktop) return 1;
    // Fits the picture into half the desktop: 1920 x 1080 leaves 960 x 540, so a 320 x 240 picture
    // gets min(3, 2) = 2.
    return largestScale({desktop->width / 2, desktop->height / 2}, picture);
}

Placement centre(Size window, Size picture) {
    const int scale = largestScale(window, picture);
    // The offsets go negative when even scale 1 overflows the window: 320 x 240 in 300 x 200 is
    // placed at (-10, -20).
    return {(window.width - picture.width * scale) / 2,
            (window.height - picture.height * scale) / 2, scale};
}

Rect coveredRect(Size target, Size picture, Placement at) {
    // The part of the scaled picture inside the target; a picture entirely outside it, or of no
    // size, yields the empty Rect.
    const int left = std::max(at.x, 0);
    const int top = std::max(at.y, 0);
    const int right = std::min(at.x + picture.width * at.scale, target.width);
    const int bottom = std::min(at.y + picture.height * at.scale, target.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

void scalePicture(ConstPixels source, Pixels target, Placement at) {
    const int k = at.scale;
    const int bpp = target.bytesPerPixel;
    // Nothing is drawn for a scale below 1, a pixel size outside 1 to 4 bytes, or differing pixel
    // sizes, as no conversion takes place.
    if (k < 1 || bpp < 1 || bpp > 4 || source.bytesPerPixel != bpp) return;
    const Rect covered =
        coveredRect({target.width, target.height}, {source.width, source.height}, at);
    if (covered.width == 0) return;

    const std::size_t rowBytes =
        static_cast<std::size_t>(covered.width) * static_cast<std::size_t>(bpp);
    const int right = covered.x + covered.width;
    // The picture rows whose blocks meet the covered rows: with at.y = -10 and k = 4, covered.y =
    // 0 gives floorDiv(10, 4) = 2, and row 2 spans -2 to 2, so it keeps only target rows 0 and 1.
    const int firstRow = floorDiv(covered.y - at.y, k);
    const int lastRow = floorDiv(covered.y + covered.height - 1 - at.y, k);
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = std::max(at.y + row * k, covered.y);
        const int bottom = std::min(at.y + (row + 1) * k, covered.y + covered.height);
        const std::uint8_t* from = source.data + static_cast<std::ptrdiff_t>(row) * source.pitch;
        std::uint8_t* line = target.data + static_cast<std::ptrdiff_t>(top) * target.pitch +
                             static_cast<std::ptrdiff_t>(covered.x) * bpp;

        // The first target row of the block row, pixel by pixel: a block cut by the left edge,
        // whole blocks, a block cut by the right edge (cuts happen only to a picture wider
        // than the target). The other rows of the block row are copies of it.
        std::uint8_t* to = line;
        int x = covered.x;
        int column = floorDiv(x - at.x, k);
        // cut is the left edge of the block under x; when it lies left of x the block is partly
        // off the target, as with at.x = -10 and k = 4, where column 2 starts at -2 and only 2 of
        // its 4 pixels are written.
        if (const int cut = at.x + column * k; cut < x) {
            const int width = std::min(cut + k, right) - x;
            repeatPixel(from + column * bpp, to, width, bpp);
            to += width * bpp;
            x += width;
            ++column;
        }
        // Whole blocks up to right; a remainder shorter than k is the block cut by the right edge.
        const int blocks = (right - x) / k;
        widenBlocks(bpp, from + column * bpp, to, blocks, k);
        to += blocks * k * bpp;
        x += blocks * k;
        column += blocks;
        if (x < right) repeatPixel(from + column * bpp, to, right - x, bpp);

        // Each further target row of the block gets only the covered bytes; pixels outside them
        // are left as they were.
        for (int y = top + 1; y < bottom; ++y) {
            std::memcpy(line + static_cast<std::ptrdiff_t>(y - top) * target.pitch, line, rowBytes);
        }
    }
}

void fillOutside(Pixels target, Rect keep, std::uint32_t value) {
    const int bpp = target.bytesPerPixel;
    for (int y = 0; y < target.height; ++y) {
        std::uint8_t* row = target.data + static_cast<std::ptrdiff_t>(y) * target.pitch;
        // Rows above or below keep, and every row when keep has no width, are filled across; the
        // rest get the runs left and right of keep, which assume keep lies inside the target as
        // coveredRect returns it.
        if (y < keep.y || y >= keep.y + keep.height || keep.width == 0) {
            fillRun(row, target.width, bpp, value);
            continue;
        }
        fillRun(row, keep.x, bpp, value);
        const int right = keep.x + keep.width;
        fillRun(row + right * bpp, target.width - right, bpp, value);
    }
}

}  // namespace zanpo::scale
