// Builds the broken data files and data directories the release tests start the game on.
#include "damaged_data.h"

#include <array>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "harness.h"

namespace release {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes and throws when it cannot be opened, so a missing original
// surfaces as an exception rather than as empty content.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Failure is checked only after the write, so a file that cannot be opened and a short write both
// end in the same exception.
void writeFile(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Appends `bytes` bytes, low byte first; for example, 0x0102 with two bytes appends 02 01.
void putLittle(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

// Overwrites four bytes at `at` in place, high byte first, with no bounds check; callers only pass
// IHDR offsets that requirePng has already checked.
void putBig(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xFFu);
}

// Uses `at`, so reading past the end throws std::out_of_range instead of reading garbage.
std::uint32_t getBig(const std::string& in, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(in.at(at + static_cast<std::size_t>(i)));
    return value;
}

// The CRC-32 of PNG chunks (polynomial 0xEDB88320, reflected).
std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only for odd values, without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// A PNG starts with its 8-byte signature, then the IHDR chunk: length (4), type (4), width (4),
// height (4), five more header bytes, CRC (4) over type and data.
constexpr std::size_t ihdrType = 12;
// The 8-byte signature and the 4-byte length put the type at 12, the width at 16 and the height at
// 20; 20 + 4 + 5 header bytes puts the CRC at 29.
constexpr std::size_t ihdrWidth = 16;
constexpr std::size_t ihdrHeight = 20;
constexpr std::size_t ihdrCrc = 29;

// Needs at least 33 bytes, through the end of the IHDR CRC; only bytes 1 to 3 of the signature are
// compared, not all eight.
void requirePng(const std::string& png) {
    if (png.size() < ihdrCrc + 4 || png.compare(1, 3, "PNG") != 0 ||
        png.compare(ihdrType, 4, "IHDR") != 0) {
        throw std::runtime_error("not a PNG");
    }
}

// The PNG is taken by value, so the caller's bytes stay untouched; the size is written before the
// CRC because the CRC covers it.
std::string withPngSize(std::string png, std::uint32_t width, std::uint32_t height) {
    requirePng(png);
    putBig(png, ihdrWidth, width);
    putBig(png, ihdrHeight, height);
    // The CRC spans the type and the 13 data bytes, offsets 12 to 28, which is 17 bytes.
    putBig(png, ihdrCrc, crc32(std::string_view(png).substr(ihdrType, ihdrCrc - ihdrType)));
    return png;
}

}  // namespace

void PrintTo(Damage damage, std::ostream* out) { *out << nameOf(damage); }

// These strings become parts of test names, so they hold only letters, digits and underscores.
std::string_view nameOf(Damage damage) {
    switch (damage) {
        case Damage::missing:
            return "missing";
        case Damage::empty:
            return "empty";
        case Damage::truncated:
            return "truncated";
        case Damage::notAnImage:
            return "not_an_image";
        case Damage::zeroPng:
            return "png_0x0";
        case Damage::zeroBmp:
            return "bmp_0x0";
        case Damage::onePixelBmp:
            return "bmp_1x1";
        case Damage::halfSizeBmp:
            return "bmp_half_size";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

// Each row is padded to a multiple of 4 bytes; for example, width 5 gives 15 bytes, rounded to 16.
// A 0 x 0 image is the 54-byte header alone.
std::string bmpImage(std::int32_t width, std::int32_t height) {
    const std::uint32_t rowBytes =
        (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;  // rows pad to 4 bytes
    const std::uint32_t pixelBytes = rowBytes * static_cast<std::uint32_t>(height);
    std::string out = "BM";
    putLittle(out, 14 + 40 + pixelBytes, 4);  // file size
    putLittle(out, 0, 4);                     // reserved
    putLittle(out, 14 + 40, 4);               // offset of the pixels
    putLittle(out, 40, 4);                    // BITMAPINFOHEADER
    putLittle(out, static_cast<std::uint32_t>(width), 4);
    putLittle(out, static_cast<std::uint32_t>(height), 4);  // positive: bottom row first
    putLittle(out, 1, 2);                                   // planes
    putLittle(out, 24, 2);                                  // bits per pixel
    putLittle(out, 0, 4);                                   // no compression
    putLittle(out, pixelBytes, 4);
    putLittle(out, 2835, 4);  // 72 dpi, both ways
    putLittle(out, 2835, 4);
    putLittle(out, 0, 4);  // colours used
    putLittle(out, 0, 4);  // important colours
    // With a positive height the file stores the bottom row first, so the loop starts at row
    // height - 1; row 0 is the picture's top and comes last.
    for (std::int32_t row = height - 1; row >= 0; --row) {
        std::string line;
        for (std::int32_t x = 0; x < width; ++x) {
            std::array<std::uint8_t, 3> bgr{};
            if (x == 0 && row == 0) {
                bgr = {0xFF, 0x00, 0xFF};
            } else if ((x / 8 + row / 8) % 2 == 0) {
                bgr = {0xB0, 0xB8, 0xC0};
            } else {
                bgr = {0x70, 0x78, 0x80};
            }
            line.append(reinterpret_cast<const char*>(bgr.data()), bgr.size());
        }
        // Zero padding fills the row out to rowBytes.
        line.resize(rowBytes, '\0');
        out += line;
    }
    return out;
}

PngSize pngSize(const std::string& png) {
    requirePng(png);
    return {getBig(png, ihdrWidth), getBig(png, ihdrHeight)};
}

// Every case except missing, empty and notAnImage reads `original`, so those throw when it is
// absent or, for the PNG cases, not a PNG.
std::optional<std::string> damagedContent(const fs::path& original, Damage damage) {
    switch (damage) {
        case Damage::missing:
            return std::nullopt;
        case Damage::empty:
            return std::string();
        case Damage::truncated: {
            const std::string whole = readFile(original);
            // An odd size rounds down; for example, 101 bytes keep the first 50.
            return whole.substr(0, whole.size() / 2);
        }
        case Damage::notAnImage:
            return std::string("This is not a picture.\n");
        case Damage::zeroPng:
            return withPngSize(readFile(original), 0, 0);
        case Damage::zeroBmp:
            return bmpImage(0, 0);
        case Damage::onePixelBmp:
            return bmpImage(1, 1);
        case Damage::halfSizeBmp: {
            const PngSize size = pngSize(readFile(original));
            return bmpImage(static_cast<std::int32_t>(size.width / 2),
                            static_cast<std::int32_t>(size.height / 2));
        }
    }
    return std::nullopt;
}

// Directories are real and files are symbolic links, so the copy is cheap and one file can be
// replaced without touching the real data.
void assembleData(const fs::path& root) {
    const fs::path real = harness::dataDirectory();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(real)) {
        const fs::path target = root / "data" / fs::relative(entry.path(), real);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_directories(target.parent_path());
            fs::create_symlink(entry.path(), target);
        }
    }
}

void assembleData(const fs::path& root, const fs::path& relative,
                  const std::optional<std::string>& content) {
    assembleData(root);
    const fs::path file = root / "data" / relative;
    // Removing the link first matters, because writing through it would overwrite the real file;
    // when content is nullopt the file simply stays absent.
    fs::remove(file);
    if (content) writeFile(file, *content);
}

}  // namespace release
