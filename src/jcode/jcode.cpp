// UTF-8 -> UCS-2 -> EUC-JP -> Shift_JIS, stage by stage, each into a buffer sized once.
#include "jcode/jcode.h"

#include "jcode/stage_tools.h"

#include <algorithm>

namespace jcode {

namespace {

constexpr std::uint8_t sjis_geta[2] = {0x81, 0xAC};

// The byte at `index`, or 0 past the end: the end of a view reads as the zero byte that ends a
// text, so no scan ever looks beyond it.
std::uint8_t byte_at(std::string_view text, std::size_t index) {
    return index < text.size() ? static_cast<std::uint8_t>(text[index]) : 0;
}

std::uint8_t byte_at(std::span<const char> bytes, std::size_t index) {
    return static_cast<std::uint8_t>(bytes[index]);
}

bool in_range(std::uint8_t byte, std::uint8_t low, std::uint8_t high) {
    return byte >= low && byte <= high;
}

}  // namespace

std::size_t utf8_to_ucs(std::string_view utf8, std::span<char> ucs) {
    std::size_t in = 0;
    std::size_t out = 0;
    while (out + 2 <= ucs.size()) {
        const std::uint32_t b = byte_at(utf8, in);
        if (b == 0) break;
        std::uint32_t code = 0;
        if (b <= 0x7F) {
            code = b;
            in += 1;
        } else if (b <= 0xDF) {
            const std::uint32_t b2 = byte_at(utf8, in + 1);
            if (b2 == 0) break;  // cut short: the sequence gives nothing
            code = ((b & 0x1F) << 6) | (b2 & 0x3F);
            in += 2;
        } else {
            const std::uint32_t b2 = byte_at(utf8, in + 1);
            if (b2 == 0) break;
            const std::uint32_t b3 = byte_at(utf8, in + 2);
            if (b3 == 0) break;
            code = ((b & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
            in += 3;
        }
        ucs[out++] = static_cast<char>(code >> 8);
        ucs[out++] = static_cast<char>(code & 0xFF);
    }
    return out;
}

euc_char ucs_char_to_euc(ucs_char code) {
    if (code >= 0 && code <= 0x7F) return code;
    // std::lower_bound rather than the ranges one: the web build's library has no ranges
    // algorithms.
    const auto found = std::lower_bound(
        ucs_euc_table.begin(), ucs_euc_table.end(), code,
        [](const ucs_euc_entry& entry, ucs_char value) { return entry.ucs < value; });
    if (found != ucs_euc_table.end() && found->ucs == code) return found->euc;
    return euc_geta;
}

std::size_t ucs_to_euc(std::span<const char> ucs, std::span<char> euc) {
    std::size_t out = 0;
    for (std::size_t in = 0; in + 2 <= ucs.size(); in += 2) {
        const ucs_char code = (byte_at(ucs, in) << 8) | byte_at(ucs, in + 1);
        const euc_char bytes = ucs_char_to_euc(code);
        const int length = euc_length(bytes);
        if (out + length > euc.size()) break;
        for (int shift = 8 * (length - 1); shift >= 0; shift -= 8) {
            euc[out++] = static_cast<char>((bytes >> shift) & 0xFF);
        }
    }
    return out;
}

std::array<std::uint8_t, 2> euc_char_to_sjis(std::uint8_t c1, std::uint8_t c2) {
    const int j1 = c1 & 0x7F;  // JIS row byte, 21 to 7E
    const int j2 = c2 & 0x7F;  // JIS cell byte, 21 to 7E
    const int s2 = (j1 & 1) != 0 ? (j2 < 0x60 ? j2 + 0x1F : j2 + 0x20) : j2 + 0x7E;
    const int s1 = j1 < 0x5F ? (j1 + 0xE1) >> 1 : (j1 + 0x161) >> 1;
    return {static_cast<std::uint8_t>(s1), static_cast<std::uint8_t>(s2)};
}

std::string utf8_to_euc(std::string_view utf8) {
    if (utf8.empty()) return {};
    // Worst cases: two UCS-2 bytes per input byte; at most one EUC-JP byte for a code decoded
    // from one byte and at most three for a code decoded from two or three.
    std::string ucs(2 * utf8.size(), '\0');
    ucs.resize(utf8_to_ucs(utf8, ucs));
    std::string euc(2 * utf8.size(), '\0');
    euc.resize(ucs_to_euc(ucs, euc));
    return euc;
}

std::string euc_to_sjis(std::string_view euc) {
    if (euc.empty()) return {};
    // No unit of EUC-JP gives more Shift_JIS bytes than it has.
    std::string sjis(euc.size(), '\0');
    std::size_t in = 0;
    std::size_t out = 0;
    const auto put_geta = [&] {
        sjis[out++] = static_cast<char>(sjis_geta[0]);
        sjis[out++] = static_cast<char>(sjis_geta[1]);
    };
    for (;;) {
        const std::uint8_t c1 = byte_at(euc, in);
        if (c1 == 0) break;
        if (c1 <= 0x7F) {
            sjis[out++] = static_cast<char>(c1);
            in += 1;
            continue;
        }
        const std::uint8_t c2 = byte_at(euc, in + 1);
        if (c2 == 0) break;  // cut short: c1 is dropped
        if (c1 == 0x8E) {
            if (in_range(c2, 0xA1, 0xDF)) sjis[out++] = static_cast<char>(c2);
            in += 2;
        } else if (c1 == 0x8F) {
            if (byte_at(euc, in + 2) == 0) break;
            put_geta();  // JIS X 0212 has no Shift_JIS form
            in += 3;
        } else if (in_range(c1, 0xA1, 0xFE) && in_range(c2, 0xA1, 0xFE)) {
            const auto [s1, s2] = euc_char_to_sjis(c1, c2);
            sjis[out++] = static_cast<char>(s1);
            sjis[out++] = static_cast<char>(s2);
            in += 2;
        } else {
            put_geta();
            in += 2;
        }
    }
    sjis.resize(out);
    return sjis;
}

std::string utf8_to_sjis(std::string_view utf8) {
    if (utf8.empty()) return {};
    return euc_to_sjis(utf8_to_euc(utf8));
}

}  // namespace jcode
