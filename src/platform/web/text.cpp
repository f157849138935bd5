// Shift_JIS decoding in the browser: the page's own TextDecoder, the web's code-page conversion.
#include "platform/platform.h"

#include <cstdlib>
#include <memory>

// The page's side, in platform.js: the UTF-8 text of length bytes of Shift_JIS at sjis, in
// memory from malloc; U+FFFD for each sequence that is not Shift_JIS.
extern "C" char* web_sjis_to_utf8(const char* sjis, int length);

namespace platform {

std::string sjisToUtf8(std::string_view sjis) {
    const std::unique_ptr<char, decltype(&std::free)> text(
        web_sjis_to_utf8(sjis.data(), static_cast<int>(sjis.size())), &std::free);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace platform
