// The sprite catalogue, the fine grid and the loading of the tile sheets with their colour keys.
#include "merva_image2/merva_image2.h"
#include "zanpo/error/error.h"

#include <SDL/SDL.h>

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace {

using merva_image2::lookupSprite;
using zanpo::image::UniqueSurface;
using zanpo::qv::MapCell;
using zanpo::qv::MapGrid;
using zanpo::qv::Piece;

// Checks the sprite catalogue's table lookups, the spreading of a map grid onto a grid three times
// finer, and the loading of tile sheets with a colour key taken from their top-left pixel. Table
// cases are Lookup records run through one parameterised test. Sheet tests write small BMP images,
// under the sheets' .png names, into a TemporaryDirectory with makeSheetImage and saveSheet. They
// then load them, and loadError turns a thrown zanpo::Error into its message. OpenWatch reads
// inotify open events, so a test can tell which sheet files the loader reached before it stopped.
struct Lookup {
    int sheet;
    std::int32_t sprite;
    std::optional<SDL_Rect> rect;  // nothing: no sprite
    std::int32_t span, offsetX, offsetY;
};

// Lets gtest name a failing case by its sheet and sprite numbers instead of dumping the record's
// bytes.
void PrintTo(const Lookup& c, std::ostream* out) {
    *out << "sheet " << c.sheet << ", sprite " << c.sprite;
}

class CatalogueLookups : public ::testing::TestWithParam<Lookup> {};

TEST_P(CatalogueLookups, YieldTheTableEntryOrNothing) {
    const Lookup& c = GetParam();
    const auto info = lookupSprite(c.sheet, c.sprite);
    // Asserted rather than expected, so the dereference of c.rect below is reached only when both
    // sides hold a rectangle.
    ASSERT_EQ(info.has_value(), c.rect.has_value());
    if (!info) return;
    EXPECT_EQ(info->sheet, c.sheet);
    EXPECT_EQ(info->rect.x, c.rect->x);
    EXPECT_EQ(info->rect.y, c.rect->y);
    EXPECT_EQ(info->rect.w, c.rect->w);
    EXPECT_EQ(info->rect.h, c.rect->h);
    // A single span value is checked against both spanX and spanY, so every case in the table
    // describes a square footprint.
    EXPECT_EQ(info->spanX, c.span);
    EXPECT_EQ(info->spanY, c.span);
    EXPECT_EQ(info->offsetX, c.offsetX);
    EXPECT_EQ(info->offsetY, c.offsetY);
}

constexpr std::nullopt_t none = std::nullopt;

// The cases hit sprite 0, the first and last valid sprites, one past the last, and -1 for each
// sheet, plus sheet numbers 4 and -1, which have no table.
INSTANTIATE_TEST_SUITE_P(
    EdgesOfEachTable, CatalogueLookups,
    ::testing::Values(
        // sheet, sprite, rectangle (x, y, w, h), span, offsets
        Lookup{3, 0, none, 0, 0, 0}, Lookup{3, 14, none, 0, 0, 0}, Lookup{3, -1, none, 0, 0, 0},
        Lookup{3, 1, SDL_Rect{32, 0, 32, 16}, 1, 0, 0},  // no tile at (0, 0) of the floor sheet
        Lookup{3, 6, SDL_Rect{0, 16, 32, 16}, 1, 0, 0},
        Lookup{3, 13, SDL_Rect{224, 64, 32, 16}, 1, 0, 0}, Lookup{2, 11, none, 0, 0, 0},
        Lookup{2, 0, none, 0, 0, 0}, Lookup{2, 1, SDL_Rect{0, 0, 64, 80}, 3, 16, 56},
        Lookup{2, 7, SDL_Rect{0, 160, 64, 104}, 3, 16, 80},  // the arch
        Lookup{2, 8, SDL_Rect{64, 160, 64, 104}, 3, 16, 80},
        Lookup{2, 9, SDL_Rect{128, 168, 64, 80}, 3, 16, 56},  // starts at 168, not 160
        Lookup{2, 10, SDL_Rect{192, 168, 64, 80}, 3, 16, 56}, Lookup{0, 17, none, 0, 0, 0},
        Lookup{1, 17, none, 0, 0, 0}, Lookup{0, 0, none, 0, 0, 0},
        Lookup{0, 1, SDL_Rect{0, 0, 96, 96}, 3, 32, 56},
        Lookup{0, 7, SDL_Rect{192, 96, 96, 96}, 3, 32, 56},
        Lookup{0, 16, SDL_Rect{288, 288, 96, 75}, 3, 32,
               56},  // the pillar, down to its standing line
        Lookup{1, 16, SDL_Rect{288, 288, 96, 75}, 3, 32, 56},
        // No table for other sheet numbers.
        Lookup{4, 1, none, 0, 0, 0}, Lookup{-1, 1, none, 0, 0, 0}));

TEST(Catalogue, SheetsZeroAndOneDifferOnlyInTheSheetNumber) {
    // The range runs from one below the first entry to 18, past sprite 17, which has no entry, so
    // both missing ends are compared as well.
    for (std::int32_t n = -1; n <= 18; ++n) {
        const auto zero = lookupSprite(0, n);
        const auto one = lookupSprite(1, n);
        ASSERT_EQ(zero.has_value(), one.has_value()) << n;
        if (!zero) continue;
        EXPECT_EQ(zero->sheet, 0);
        EXPECT_EQ(one->sheet, 1);
        // std::tie puts all eight fields into one comparison, so a single failure message shows
        // every field of both records.
        EXPECT_EQ(std::tie(zero->rect.x, zero->rect.y, zero->rect.w, zero->rect.h, zero->spanX,
                           zero->spanY, zero->offsetX, zero->offsetY),
                  std::tie(one->rect.x, one->rect.y, one->rect.w, one->rect.h, one->spanX,
                           one->spanY, one->offsetX, one->offsetY))
            << n;
    }
}

// The record from a lookup must not alias the table: after its height, x and offsetY are changed,
// a fresh lookup of sheet 2, sprite 7 must still give 104, 0 and 80.
TEST(Catalogue, ChangingAYieldedRecordLeavesTheNextLookupAlone) {
    auto first = lookupSprite(2, 7);
    ASSERT_TRUE(first);
    first->rect.h = 4;
    first->rect.x = 99;
    first->offsetY = 0;
    const auto second = lookupSprite(2, 7);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->rect.h, 104);
    EXPECT_EQ(second->rect.x, 0);
    EXPECT_EQ(second->offsetY, 80);
}

// A cell holding a piece on sheet 0; the sprite number is narrowed to int8_t to fit Piece.
MapCell piece(int sprite) { return Piece{0, static_cast<std::int8_t>(sprite)}; }

TEST(ExpandByThree, PutsEachCellInTheCentreOfItsThreeByThreeBlock) {
    EXPECT_TRUE(merva_image2::expandByThree({}).empty());

    const MapGrid one = merva_image2::expandByThree({{piece(1)}});
    const MapGrid expectedOne = {{{}, {}, {}}, {{}, piece(1), {}}, {{}, {}, {}}};
    EXPECT_EQ(one, expectedOne);

    // Two rows of three: rows 1 and 4 carry the cells at columns 1, 4 and 7.
    const MapGrid source = {{piece(1), {}, piece(3)}, {piece(4), piece(5), piece(6)}};
    const MapGrid fine = merva_image2::expandByThree(source);
    ASSERT_EQ(fine.size(), 6u);
    for (std::size_t r = 0; r < 6; ++r) {
        ASSERT_EQ(fine[r].size(), 9u);
        for (std::size_t c = 0; c < 9; ++c) {
            // Only the centre of each 3 x 3 block carries a source cell. For example, r = 4 and c
            // = 7 give source[1][2], piece(6), while r = 1 and c = 4 give source[0][1], an empty
            // cell.
            const MapCell expected = (r % 3 == 1 && c % 3 == 1) ? source[r / 3][c / 3] : MapCell{};
            EXPECT_EQ(fine[r][c], expected) << r << ", " << c;
        }
    }
}

// A directory of its own under the system's temporary directory, removed with everything in it.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "nurubero-sheets-XXXXXX").string();
        // mkdtemp overwrites the trailing XXXXXX in place, which is why the pattern lives in a
        // writable std::string. Throwing here keeps a test from writing into a directory that was
        // never made.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    // remove_all also deletes every sheet a test wrote. Copying is deleted so that the directory
    // is removed exactly once.
    ~TemporaryDirectory() { std::filesystem::remove_all(path_); }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Whether pixel (x, y) of a test sheet holds the key colour: (0, 0), and every pixel with x + y odd
// but (1, 0), so that a key read from a pixel other than (0, 0) would differ.
bool keyedPixel(int x, int y) {
    // For example, (1, 0) has an odd sum but is not keyed, while (0, 0) has an even sum and is
    // keyed. A loader that took its key from (1, 0) would therefore pick the plain colour.
    return (x == 0 && y == 0) || ((x + y) % 2 == 1 && !(x == 1 && y == 0));
}

// A sheet image of w x h pixels of the given depth: the pixels keyedPixel names in the key colour
// (magenta), the others in `colour`.
UniqueSurface makeSheetImage(int w, int h, int bitsPerPixel, Uint32 colourRgb) {
    // A depth of 8 gets a palette surface with zero masks. Any other depth gets red, green and
    // blue masks with no alpha.
    UniqueSurface image{bitsPerPixel == 8 ? SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0)
                                          : SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bitsPerPixel,
                                                                 0xFF0000, 0x00FF00, 0x0000FF, 0)};
    if (bitsPerPixel == 8) {
        // Palette index 0 is the key magenta and index 1 is the sheet colour, so the two pixel
        // kinds map to indices 0 and 1.
        SDL_Color colours[2] = {
            {255, 0, 255, 0},
            {static_cast<Uint8>(colourRgb >> 16), static_cast<Uint8>(colourRgb >> 8),
             static_cast<Uint8>(colourRgb), 0}};
        SDL_SetPalette(image.get(), SDL_LOGPAL, colours, 0, 2);
    }
    // SDL_MapRGB gives a palette index for 8 bits and a packed value otherwise, so the fill loop
    // below works unchanged for every depth.
    const Uint32 key = SDL_MapRGB(image->format, 255, 0, 255);
    const Uint32 colour =
        SDL_MapRGB(image->format, static_cast<Uint8>(colourRgb >> 16),
                   static_cast<Uint8>(colourRgb >> 8), static_cast<Uint8>(colourRgb));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Filling a one-pixel rectangle writes the pixel in the surface's own layout, without
            // byte handling for each depth.
            SDL_Rect pixel{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
            SDL_FillRect(image.get(), &pixel, keyedPixel(x, y) ? key : colour);
        }
    }
    return image;
}

void saveSheet(const std::string& directory, int sheet, int bitsPerPixel = 24) {
    const UniqueSurface image = makeSheetImage(8, 6, bitsPerPixel, 0x20A040);
    const std::string path =
        directory + "/" +
        std::string(merva_image2::sheetFileNames[static_cast<std::size_t>(sheet)]);
    // An ASSERT in a void helper only leaves the helper, not the calling test.
    ASSERT_EQ(SDL_SaveBMP(image.get(), path.c_str()), 0) << SDL_GetError();
}

std::string loadError(const std::string& directory) {
    try {
        merva_image2::loadTileSheets(directory);
    } catch (const zanpo::Error& error) {
        return error.what();
    }
    // This text stands apart from every loader message, so a load that unexpectedly succeeds shows
    // up as a plain string mismatch.
    return "(no error)";
}

TEST(LoadTileSheets, LoadsTheFourSheetsKeyedOnTheirTopLeftPixel) {
    const TemporaryDirectory directory;
    for (int sheet = 0; sheet < merva_image2::sheetCount; ++sheet)
        saveSheet(directory.path(), sheet);
    const merva_image2::TileSheets sheets = merva_image2::loadTileSheets(directory.path());
    for (int sheet = 0; sheet < merva_image2::sheetCount; ++sheet) {
        SDL_Surface* surface = sheets[sheet];
        ASSERT_NE(surface, nullptr) << sheet;
        EXPECT_EQ(surface->w, 8);
        EXPECT_TRUE(surface->flags & SDL_SRCCOLORKEY) << sheet;
        EXPECT_EQ(surface->format->colorkey, zanpo::image::getPixel(surface, 0, 0)) << sheet;
    }
    // Indexing the loaded sheets outside 0 to 3 is expected to give a null surface rather than
    // fail.
    EXPECT_EQ(sheets[4], nullptr);
    EXPECT_EQ(sheets[-1], nullptr);
}

// Names of the files opened in a directory while the watch is held.
class OpenWatch {
public:
    // IN_NONBLOCK makes the read in opened() return once the queue is empty instead of blocking.
    explicit OpenWatch(const std::string& directory) : fd_(inotify_init1(IN_NONBLOCK)) {
        if (fd_ < 0 || inotify_add_watch(fd_, directory.c_str(), IN_OPEN) < 0)
            throw std::runtime_error("inotify");
    }
    ~OpenWatch() { close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    std::set<std::string> opened() const {
        std::set<std::string> names;
        // The alignment lets the cast below read inotify_event headers straight from the buffer.
        alignas(inotify_event) char buffer[4096];
        for (ssize_t got; (got = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(p);
                // Each event is a fixed header followed by len bytes of name. An event with len 0
                // concerns the watched directory itself, so it adds no name.
                if (event->len > 0) names.insert(event->name);
                p += sizeof(inotify_event) + event->len;
            }
        }
        return names;
    }

private:
    int fd_;
};

TEST(LoadTileSheets, AMissingThirdSheetStopsTheLoadingThere) {
    const TemporaryDirectory directory;
    saveSheet(directory.path(), 0);
    saveSheet(directory.path(), 1);
    saveSheet(directory.path(), 3);
    // The watch starts after the sheets are saved, so the opens that saveSheet makes are not
    // counted as the loader's.
    const OpenWatch watch(directory.path());

    // Sheet file 2 is the one missing. The message names that file, and the two earlier files
    // appear as opened, which shows that loading runs in sheet order.
    EXPECT_EQ(loadError(directory.path()),
              "failed load tile " + directory.path() + "/Merva071006-5.png");

    const std::set<std::string> opened = watch.opened();
    EXPECT_TRUE(opened.contains("Merva071006-1.png"));
    EXPECT_TRUE(opened.contains("Merva071006-2.png"));
    EXPECT_FALSE(opened.contains("Merva071009-1.png")) << "the fourth sheet was tried";
}

TEST(LoadTileSheets, TheMessageCarriesThePathAsJoined) {
    // The directory is joined with "/" and nothing else, even when it ends in "/" already.
    EXPECT_EQ(loadError("no/such/dir/"), "failed load tile no/such/dir//Merva071006-1.png");
    // An empty directory still gets the separator, giving a path that starts at the root.
    EXPECT_EQ(loadError(""), "failed load tile /Merva071006-1.png");
}

TEST(LoadTileSheet, AnImageWithoutPixelsIsAnError) {
    const TemporaryDirectory directory;
    for (const auto& [w, h] : {std::pair{0, 4}, std::pair{4, 0}}) {
        // Both sizes are written to the same path, so the second save overwrites the first.
        const std::string path = directory.path() + "/empty.bmp";
        const UniqueSurface empty{
            SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0)};
        ASSERT_TRUE(empty);
        ASSERT_EQ(SDL_SaveBMP(empty.get(), path.c_str()), 0);
        try {
            merva_image2::loadTileSheet(path);
            ADD_FAILURE() << w << " x " << h << " loaded";
        } catch (const zanpo::Error& error) {
            EXPECT_EQ(std::string(error.what()), "failed load tile " + path);
        }
    }
}

class ColourKeyByDepth : public ::testing::TestWithParam<int> {};

TEST_P(ColourKeyByDepth, PixelsOfTheKeyColourAreTransparentWhenBlitted) {
    const TemporaryDirectory directory;
    const std::string path =
        directory.path() + "/sheet.png";  // the loader goes by content, not name
    ASSERT_EQ(SDL_SaveBMP(makeSheetImage(8, 6, GetParam(), 0x20A040).get(), path.c_str()), 0);
    const UniqueSurface sheet = merva_image2::loadTileSheet(path);

    UniqueSurface target{
        SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 6, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0)};
    // With these masks the raw pixel value 0x112233 is that same RGB colour. Keyed pixels must
    // keep it after the blit, and all others must show 0x20A040.
    SDL_FillRect(target.get(), nullptr, 0x112233);
    SDL_BlitSurface(sheet.get(), nullptr, target.get(), nullptr);

    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool keyed = keyedPixel(x, y);
            EXPECT_EQ(zanpo::image::getPixel(target.get(), x, y), keyed ? 0x112233u : 0x20A040u)
                << x << ", " << y;
        }
    }
}

// Covers a paletted 8-bit sheet and two true-colour depths, whose keys are a palette index and a
// packed colour respectively.
INSTANTIATE_TEST_SUITE_P(PalettedAndTrueColour, ColourKeyByDepth, ::testing::Values(8, 24, 32));

}  // namespace
