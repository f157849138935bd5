// The real game loop in-process on data it can load but that is not as shipped: small sheets, bad
// icons, no audio device.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "damaged_data.h"
#include "game/bump.h"
#include "game/random.h"
#include "game/random_tools.h"
#include "harness.h"
#include "merva_image2/merva_image2.h"
#include "zanpo/image/image.h"

// The test is linked with -Wl,--wrap=SDL_WM_SetIcon: every icon the game hands to SDL passes here.
extern "C" {
void __real_SDL_WM_SetIcon(SDL_Surface* icon, Uint8* mask);
}

namespace {

namespace fs = std::filesystem;
using release::Damage;
using Box = dialog_recorder::Box;
using harness::boxesOf;
using harness::prologueBoxes;

struct IconSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const IconSize&, const IconSize&) = default;
};
void PrintTo(const IconSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height;
}

std::vector<IconSize>& iconsSet() {
    static std::vector<IconSize> icons;
    return icons;
}

// The transparent colour (0xRRGGBB) of each icon handed to SDL, or nullopt for none.
std::vector<std::optional<std::uint32_t>>& iconKeys() {
    static std::vector<std::optional<std::uint32_t>> keys;
    return keys;
}

std::uint32_t rgbOf(Uint32 pixel, const SDL_PixelFormat* format) {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    SDL_GetRGB(pixel, format, &r, &g, &b);
    return std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b;
}

// The colour (0xRRGGBB) of pixel (0, 0) of a BMP file.
std::uint32_t topLeftColour(const char* path) {
    SDL_Surface* image = SDL_LoadBMP(path);
    if (image == nullptr) return 0xFFFFFFFF;
    SDL_LockSurface(image);
    const std::uint32_t colour = rgbOf(zanpo::image::getPixel(image, 0, 0), image->format);
    SDL_UnlockSurface(image);
    SDL_FreeSurface(image);
    return colour;
}

// A data directory with `relative` damaged (or, for nullopt, as shipped), made the working
// directory for the game.
class DamagedData {
public:
    DamagedData(const fs::path& relative, std::optional<Damage> damage) {
        if (damage) {
            release::assembleData(
                scratch_.path(), relative,
                release::damagedContent(harness::dataDirectory() / relative, *damage));
        } else {
            release::assembleData(scratch_.path());
        }
        inScratch_.emplace(scratch_.path());
    }

private:
    harness::ScratchDirectory scratch_;
    std::optional<test_support::ScopedWorkingDirectory> inScratch_;
};

// A short walk inside the ring, then the window's close request.
harness::Run walkAndClose() {
    harness::Route route(harness::walkKeys({6, 6}, {3, 8}));
    return harness::play(std::ref(route));
}

// A sheet that loads but is smaller than the rectangles of its table: blits clip, and the whole
// arch ending (the sinking draws a shortened sprite rectangle) plays to its end.
class SmallSheet : public ::testing::TestWithParam<std::tuple<int, Damage>> {};

TEST_P(SmallSheet, TheArchEndingPlaysThrough) {
    const auto [sheet, damage] = GetParam();
    const DamagedData data(
        fs::path("images") / merva_image2::sheetFileNames[static_cast<std::size_t>(sheet)], damage);

    // An arch in the first row or column, pushed upward from the cell below-right of it.
    const auto found = harness::findSeed([](harness::Point a, const game::Piece& p) {
        return p.sheet == 2 && (p.sprite == 7 || p.sprite == 8) &&
               ((a.y == 0 && a.x <= 9) || (a.x == 0 && a.y <= 9));
    });
    ASSERT_TRUE(found);
    std::vector<SDLKey> steps = harness::walkKeys({6, 6}, {found->cell.x + 1, found->cell.y + 1});
    steps.insert(steps.end(), 5, SDLK_UP);

    game::seedGameRandom(found->seed);
    harness::Route route(steps, false);
    const harness::Run run = harness::play(std::ref(route));
    ASSERT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(run.state.archResistance, 0);
    ASSERT_FALSE(run.boxes.empty());
    EXPECT_EQ(run.boxes.back().box, harness::boxOf(expected::archEpilogue.back()));
    EXPECT_TRUE(std::any_of(run.frames.begin(), run.frames.end(), [](const harness::Frame& f) {
        return f.sinkMode != 0;
    })) << "the ending drew its frames";
}

INSTANTIATE_TEST_SUITE_P(Sheets, SmallSheet,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::Values(Damage::onePixelBmp,
                                                              Damage::halfSizeBmp)),
                         [](const auto& info) {
                             return "sheet" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::string(release::nameOf(std::get<1>(info.param)));
                         });

// The window icon is optional: an icon that cannot be read is left out and the game plays on.
struct IconCase {
    const char* name;
    std::optional<Damage> damage;  // nullopt: the shipped icon
    std::vector<IconSize> icons;   // what the game handed to SDL
};
void PrintTo(const IconCase& c, std::ostream* out) { *out << c.name; }

const IconCase iconCases[] = {
    {"shipped", std::nullopt, {{32, 32}}}, {"missing", Damage::missing, {}},
    {"empty", Damage::empty, {}},          {"truncated", Damage::truncated, {}},
    {"garbage", Damage::notAnImage, {}},   {"one_pixel", Damage::onePixelBmp, {{1, 1}}},
};

class Icon : public ::testing::TestWithParam<IconCase> {};

TEST_P(Icon, GameStartsWithWhatCouldBeRead) {
    const IconCase& c = GetParam();
    const DamagedData data("images/icon.bmp", c.damage);
    iconsSet().clear();
    iconKeys().clear();
    const harness::Run run = walkAndClose();
    ASSERT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(boxesOf(run), prologueBoxes);
    EXPECT_EQ((harness::Point{run.state.playerX, run.state.playerY}), (harness::Point{3, 8}));
    EXPECT_EQ(iconsSet(), c.icons);
    // Each icon's own top-left colour is its transparent one, a one-pixel icon's too.
    for (const std::optional<std::uint32_t>& key : iconKeys()) {
        EXPECT_EQ(key, topLeftColour("data/images/icon.bmp"));
    }
}

INSTANTIATE_TEST_SUITE_P(Icons, Icon, ::testing::ValuesIn(iconCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Without an audio device there is nothing to play music on: whatever the music file is, the
// game plays silently.
class NoAudioDevice : public ::testing::TestWithParam<Damage> {};

TEST_P(NoAudioDevice, TheGamePlaysSilently) {
    const test_support::ScopedEnvironment noAudio("SDL_AUDIODRIVER", "no-such-driver");
    const DamagedData data("sounds/soleno439b1-4.ogg", GetParam());
    const harness::Run run = walkAndClose();
    ASSERT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(boxesOf(run), prologueBoxes);
    EXPECT_EQ((harness::Point{run.state.playerX, run.state.playerY}), (harness::Point{3, 8}));
}

INSTANTIATE_TEST_SUITE_P(Music, NoAudioDevice,
                         ::testing::Values(Damage::missing, Damage::empty, Damage::notAnImage),
                         [](const auto& info) { return std::string(release::nameOf(info.param)); });

}  // namespace

extern "C" void __wrap_SDL_WM_SetIcon(SDL_Surface* icon, Uint8* mask) {
    if (icon != nullptr) {
        iconsSet().push_back({icon->w, icon->h});
        iconKeys().push_back((icon->flags & SDL_SRCCOLORKEY) != 0
                                 ? std::optional(rgbOf(icon->format->colorkey, icon->format))
                                 : std::nullopt);
    }
    __real_SDL_WM_SetIcon(icon, mask);
}
