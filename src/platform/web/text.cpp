// Shift_JIS decoding in the browser: the page's own TextDecoder, the web's code-page conversion.
#include "platform/platform.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

namespace platform {
namespace {

// The UTF-8 text of length bytes of Shift_JIS at sjis, in memory from malloc; U+FFFD for each
// sequence that is not Shift_JIS.
EM_JS(char*, web_sjis_to_utf8, (const char* sjis, int length), {
    var text = new TextDecoder("shift_jis").decode(HEAPU8.subarray(sjis, sjis + length));
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});

}  // namespace

std::string sjisToUtf8(std::string_view sjis) {
    const std::unique_ptr<char, decltype(&std::free)> text(
        web_sjis_to_utf8(sjis.data(), static_cast<int>(sjis.size())), &std::free);
    return text ? std::string(text.get()) : std::string();
}

}  // namespace platform
