// libFuzzer entry: arbitrary bytes as UTF-8 and as EUC-JP, checked against each stage's bounds.
#include "jcode/jcode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Every stage stops at the first zero byte. When no zero byte is present, find returns npos
    // and the whole input is kept.
    const std::string_view untilZero = text.substr(0, text.find('\0'));

    const std::string euc = jcode::utf8_to_euc(text);
    const std::string sjis = jcode::utf8_to_sjis(text);
    // Each input byte yields at most two EUC-JP bytes. The output never contains a zero byte.
    if (euc.size() > 2 * size || euc.find('\0') != std::string::npos) std::abort();
    // The direct UTF-8 to Shift_JIS conversion must equal going through EUC-JP, and it is never
    // longer.
    if (sjis != jcode::euc_to_sjis(euc) || sjis.size() > euc.size()) std::abort();

    const std::string fromEuc = jcode::euc_to_sjis(text);
    // Raw input read as EUC-JP gives at most one output byte per byte before the first zero.
    if (fromEuc.size() > untilZero.size()) std::abort();
    return 0;
}
