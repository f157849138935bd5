// The message locale and the catalogues' binding through the C library's own gettext.
#include <libintl.h>

#include <clocale>
#include <cstring>

#include "translation/system.h"
#include "translation/translation.h"

namespace translation {
namespace {

// What the C library calls the locale without a language (POSIX is stored under this name too).
constexpr const char* plainLocale = "C";
constexpr const char* untranslatedUtf8Locale = "C.UTF-8";

}  // namespace

std::string chooseMessageLocale() {
    const char* chosen = std::setlocale(LC_MESSAGES, "");
    if (chosen == nullptr || std::strcmp(chosen, plainLocale) == 0) {
        chosen = std::setlocale(LC_MESSAGES, untranslatedUtf8Locale);
    }
    if (chosen == nullptr) chosen = std::setlocale(LC_MESSAGES, nullptr);
    return chosen != nullptr ? chosen : plainLocale;
}

void bindCatalogues(const std::filesystem::path& directory) {
    bindtextdomain(domain, directory.c_str());
    bind_textdomain_codeset(domain, "UTF-8");
}

}  // namespace translation
