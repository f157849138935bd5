// The message locale and the catalogues' binding through the gettext library shipped beside the
// program: it reads the same variables as on other systems (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
// and, without them, the user's language in the system's settings.
#include <libintl.h>

#include "translation/system.h"
#include "translation/translation.h"

namespace translation {

std::string chooseMessageLocale() {
    // The library's own setlocale, which knows the message category the system's does not.
    const char* chosen = libintl_setlocale(LC_MESSAGES, "");
    return chosen != nullptr ? chosen : "C";
}

void bindCatalogues(const std::filesystem::path& directory) {
    // The directory in the system's wide characters: any path works, whatever the code page.
    wbindtextdomain(domain, directory.c_str());
    bind_textdomain_codeset(domain, "UTF-8");
}

}  // namespace translation
