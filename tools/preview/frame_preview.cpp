// Renders one frame of the game for a map seed, pillar position, move offsets, crossed flag and
// sinking state into a BMP file, without a display; for looking at frames and at the whole canvas.
#include "game/dimensions.h"
#include "game/random.h"
#include "game/random_tools.h"
#include "game/render.h"
#include "game/render_tools.h"
#include "game/world.h"
#include "merva_image2/merva_image2.h"
#include "zanpo/error/error.h"
#include "zanpo/image/image.h"

#include <SDL/SDL.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Printed to stderr after any parse failure; the defaults it names are the ones in Options.
constexpr const char* usage =
    "usage: frame_preview --out FILE.bmp [options]\n"
    "  --seed N          map seed (default 1): the maps the game makes after seedGameRandom(N)\n"
    "  --x X --y Y       the pillar's wall-map column and row (default 6 6)\n"
    "  --ox N --oy N     move offsets: units of two pixels right, pixels down (default 0 0)\n"
    "  --crossed         draw the pillar one fine cell further along its offset\n"
    "  --sink-mode M     0 nothing sinks, 1 the pillar, 2 the arch (default 0)\n"
    "  --sink-frame K    which sinking frame to show, 1 for the first (default 1)\n"
    "  --bpp 32|8        the screen's bits per pixel: 32 as under X11, 8 as under a dummy driver\n"
    "  --canvas          write the whole canvas instead of the 320 x 240 screen\n"
    "  --data DIR        the tile sheets' directory (default: the source tree's data/images)\n";

struct Options {
    std::string out;
    std::uint32_t seed = 1;
    std::int32_t x = 6, y = 6, offsetX = 0, offsetY = 0;
    bool crossed = false;
    std::int32_t sinkMode = 0, sinkFrame = 1, bitsPerPixel = 32;
    bool canvas = false;
    // NURUBERO_SOURCE_DIR is joined to the literal by string concatenation, so it must be defined
    // as a string literal when building.
    std::string data = NURUBERO_SOURCE_DIR "/data/images";
};

// Succeeds only when all of text is one number inside [low, high]; e.g. "12x" fails because
// from_chars stops before the x, and on failure value keeps its default.
template <typename Int>
bool parseNumber(std::string_view text, Int low, Int high, Int& value) {
    Int parsed{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// The options, or nothing after a message on stderr.
std::optional<Options> parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // The two value-less flags are handled before the value check, so they may come last.
        if (flag == "--crossed") {
            o.crossed = true;
            continue;
        }
        if (flag == "--canvas") {
            o.canvas = true;
            continue;
        }
        // Any other flag, unknown ones included, must be followed by a value, so an unknown flag
        // given last is reported as needing a value.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "frame_preview: %s needs a value\n", argv[i]);
            return std::nullopt;
        }
        // Consumes the value, so argv[i - 1] is the flag in the messages below.
        const std::string_view value = argv[++i];
        // The string test limits --bpp to exactly "32" or "8" and parseNumber only converts it, so
        // "16" is refused despite lying in range.
        bool ok = true;
        if (flag == "--out")
            o.out = value;
        else if (flag == "--data")
            o.data = value;
        else if (flag == "--seed")
            ok = parseNumber<std::uint32_t>(value, 0, UINT32_MAX, o.seed);
        else if (flag == "--x")
            ok = parseNumber<std::int32_t>(value, -1000, 1000, o.x);
        else if (flag == "--y")
            ok = parseNumber<std::int32_t>(value, -1000, 1000, o.y);
        else if (flag == "--ox")
            ok = parseNumber<std::int32_t>(value, -10000, 10000, o.offsetX);
        else if (flag == "--oy")
            ok = parseNumber<std::int32_t>(value, -10000, 10000, o.offsetY);
        else if (flag == "--sink-mode")
            ok = parseNumber<std::int32_t>(value, 0, 2, o.sinkMode);
        else if (flag == "--sink-frame")
            ok = parseNumber<std::int32_t>(value, 1, 100000, o.sinkFrame);
        else if (flag == "--bpp")
            ok = (value == "32" || value == "8") &&
                 parseNumber<std::int32_t>(value, 8, 32, o.bitsPerPixel);
        else {
            std::fprintf(stderr, "frame_preview: unknown option %s\n", argv[i - 1]);
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "frame_preview: bad value for %s: %s\n", argv[i - 1], argv[i]);
            return std::nullopt;
        }
    }
    // Checked after the loop, so --out may appear anywhere among the options.
    if (o.out.empty()) {
        std::fprintf(stderr, "frame_preview: --out is required\n");
        return std::nullopt;
    }
    return o;
}

// A screen of the game's size like its display: 32 bits with the channel order of an X11 display,
// or 8 bits with a palette.
zanpo::image::UniqueSurface makeScreen(int bitsPerPixel) {
    // 32 bits with red in bits 16 to 23, green in 8 to 15, blue in 0 to 7 and no alpha mask.
    if (bitsPerPixel == 32) {
        return zanpo::image::UniqueSurface{SDL_CreateRGBSurface(SDL_SWSURFACE, game::screenWidth,
                                                                game::screenHeight, 32, 0xFF0000,
                                                                0x00FF00, 0x0000FF, 0)};
    }
    zanpo::image::UniqueSurface screen{
        SDL_CreateRGBSurface(SDL_SWSURFACE, game::screenWidth, game::screenHeight, 8, 0, 0, 0, 0)};
    // A null surface is returned as it is; render turns it into an error.
    if (!screen) return screen;
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) {  // 3 bits of red, 3 of green, 2 of blue
        // Index bits 7 to 5 are red, 4 to 2 green and 1 to 0 blue, each scaled to 0 to 255; e.g.
        // 0x24 gives (36, 36, 0) and 0xFF white.
        colours[i] = SDL_Color{static_cast<Uint8>((i >> 5) * 255 / 7),
                               static_cast<Uint8>(((i >> 2) & 7) * 255 / 7),
                               static_cast<Uint8>((i & 3) * 255 / 3), 0};
    }
    SDL_SetPalette(screen.get(), SDL_LOGPAL, colours, 0, 256);
    return screen;
}

int render(const Options& o) {
    const merva_image2::TileSheets sheets = merva_image2::loadTileSheets(o.data);
    // The game's order: the floor first, then the walls.
    game::seedGameRandom(o.seed);
    const zanpo::qv::MapGrid floor = game::generateFloor(game::floorMapSize, game::floorMapSize);
    const zanpo::qv::MapGrid walls = game::generateWalls(game::wallMapSize, game::wallMapSize);

    const zanpo::image::UniqueSurface screen = makeScreen(o.bitsPerPixel);
    // The canvas is sized from the floor's diagonal size, and its depth follows the screen's when
    // there is one so that blits between them match.
    const int n = zanpo::qv::diagonalSize(floor);
    const auto& mask = zanpo::image::getRGBAMask();
    const zanpo::image::UniqueSurface canvas{SDL_CreateRGBSurface(
        0, game::canvasWidth(n), game::canvasHeight(n), screen ? screen->format->BitsPerPixel : 32,
        mask.Rmask, mask.Gmask, mask.Bmask, mask.Amask)};
    // Thrown here and caught in main, which then reports the message and exits with 1.
    if (!screen || !canvas) throw zanpo::Error("failed qvmap");

    game::GameState state;
    state.playerX = o.x;
    state.playerY = o.y;
    state.sinkMode = o.sinkMode;
    // sinkFrames stays 0 when nothing sinks, whatever --sink-frame says.
    state.sinkFrames = o.sinkMode != 0 ? o.sinkFrame : 0;

    SDL_Surface* picture = screen.get();
    if (o.canvas) {
        // The pillar's view position is the centre fine cell of its map cell in a grid three times
        // the map's rows; for (6, 6) in a 12-row map that is fine cell (19, 19), view position
        // (38, 35).
        const auto rows = static_cast<std::int32_t>(walls.size());
        game::composeView(state, floor, walls, sheets, canvas.get(), o.offsetX, o.offsetY,
                          zanpo::qv::toViewPosition(3 * o.x + 1, 3 * o.y + 1, 3 * rows), o.crossed);
        picture = canvas.get();
    } else {
        // drawScene takes the walls before the floor, unlike composeView, and fills both the
        // canvas and the screen.
        game::drawScene(screen.get(), state, walls, floor, sheets, canvas.get(), o.offsetX,
                        o.offsetY, o.crossed);
    }
    if (SDL_SaveBMP(picture, o.out.c_str()) != 0) {
        std::fprintf(stderr, "frame_preview: cannot write %s: %s\n", o.out.c_str(), SDL_GetError());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    // Exit code 2 means bad arguments; 1 means SDL or rendering failed.
    if (!options) {
        std::fputs(usage, stderr);
        return 2;
    }
    // With overwrite 0 the dummy driver is used only when SDL_VIDEODRIVER is not already set, so a
    // preview can still run against a real display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "frame_preview: SDL init failed: %s\n", SDL_GetError());
        return 1;
    }
    // Stays 1 if render throws; only zanpo::Error is caught here.
    int status = 1;
    try {
        status = render(*options);
    } catch (const zanpo::Error& error) {
        std::fprintf(stderr, "frame_preview: %s\n", error.what());
    }
    // Reached on both the normal and the error path, so SDL is always shut down after a successful
    // init.
    SDL_Quit();
    return status;
}
