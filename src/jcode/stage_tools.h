// For tests and tools only (the game converts whole texts through jcode/jcode.h): the
// conversion's types, its table and its inner steps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "jcode/jcode.h"

namespace jcode {

// One UCS-2 code, 0 to 0xFFFF.
using ucs_char = std::int32_t;

// One EUC-JP character: its bytes from the most significant non-zero byte down, 0 for none.
// One byte (5C or 7E, the JIS X 0201 yen sign and overline; 01 to 7F for ASCII), two bytes
// (8E A1 to 8E DF half-width katakana, A1 A1 to FE FE JIS X 0208) or three (8F then two bytes
// from A1 to FE, JIS X 0212). Example: 0xA4A2 is the two bytes A4 A2.
using euc_char = std::int32_t;

struct ucs_euc_entry {
    ucs_char ucs;
    euc_char euc;
};

// Every character of JIS X 0201 (the two Roman-set characters that differ from ASCII and the
// katakana set), JIS X 0208 (rows 1 to 8 and 16 to 84, plus U+FF3C -> A1 C0 beside U+005C) and
// JIS X 0212, under the Unicode values of the published mapping tables for those standards.
// Strictly ascending in ucs, so each code appears once; constant data generated at build time
// from src/jcode/jis/*.tsv.
extern const std::span<const ucs_euc_entry> ucs_euc_table;

// The geta mark, given for every character that has no entry: EUC-JP A2 AE.
inline constexpr euc_char euc_geta = 0xA2AE;

// Decodes UTF-8 into UCS-2 codes written high byte first into `ucs`, and returns the number of
// bytes written (two per code). The lead byte alone decides the length: 00-7F one byte, 80-DF two,
// E0-FF three. Continuation bytes are taken whatever their top bits, overlong forms are accepted
// and surrogates come out as codes like any other; there is no four-byte form. Stops at the end of
// `utf8`, at its first zero byte, or before a code that `ucs` has no room for. A buffer of
// 2 x utf8.size() bytes always has room for every code.
std::size_t utf8_to_ucs(std::string_view utf8, std::span<char> ucs);

// Converts UCS-2 codes (high byte first; an odd last byte is ignored) into EUC-JP bytes with
// ucs_char_to_euc, writes them into `euc` and returns the number of bytes written. Stops before a
// character that `euc` has no room for; 3 bytes per code always suffice.
std::size_t ucs_to_euc(std::span<const char> ucs, std::span<char> euc);

// The EUC-JP form of one code: the code itself for 0 to 7F (0 meaning no byte), otherwise the
// table's entry, or euc_geta when there is none.
euc_char ucs_char_to_euc(ucs_char code);

// Number of bytes in an EUC-JP character: 0 to 3.
constexpr int euc_length(euc_char euc) {
    return euc == 0 ? 0 : euc <= 0xFF ? 1 : euc <= 0xFFFF ? 2 : 3;
}

// Shift_JIS bytes (lead, trail) of the JIS X 0208 character whose EUC-JP bytes are c1 c2, both
// from A1 to FE. Rows 21-5E get lead bytes 81-9F and rows 5F-7E lead bytes E0-EF; odd rows give
// trail bytes 40-7E and 80-9E, even rows 9F-FC.
std::array<std::uint8_t, 2> euc_char_to_sjis(std::uint8_t c1, std::uint8_t c2);

}  // namespace jcode
