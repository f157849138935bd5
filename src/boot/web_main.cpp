// The web page's process entry: the game at scale 1 (the page scales the canvas), its end told
// to the page.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "boot/boot.h"
#include "game/random_tools.h"
#include "platform/web/page.h"
#include "translation/translation.h"

int main() {
    // The page passes the player's language as LANG; the catalogues lie beside the program.
    translation::chooseMessageLocale();
    translation::useCatalogues(translation::catalogueDirectory());

    // The page's tests fix the maps as the desktop tests do, with the seed the frame preview
    // tool takes.
    if (const char* seed = std::getenv("NURUBERO_TEST_SEED"); seed != nullptr && *seed != '\0') {
        game::seedGameRandom(static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10)));
    }

    // The picture stays 320 x 240 on the canvas; the page shows it at a whole-number scale.
    const int status = boot::WinMain(nullptr, nullptr, "--scale 1", 0);
    platform::web::gameEnded(status);
    return status;
}
