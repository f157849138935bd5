// Conversion of the game's UTF-8 texts to Shift_JIS for the operating system's byte-string calls.
//
// Three stages, each reading its input and writing fresh storage: UTF-8 is decoded into UCS-2
// (16-bit codes stored high byte first), each code becomes its EUC-JP bytes through the constant
// table ucs_euc_table, and the EUC-JP text becomes Shift_JIS by arithmetic on JIS row and cell.
// A character with no Shift_JIS form comes out as the geta mark (U+3013, Shift_JIS 81 AC).
// The stages and the table are declared in jcode/stage_tools.h, for tests and tools.
// Nothing here fails or reports errors: every input yields a result. There is no state, and the
// table is read-only, so every function may be called from any thread.
//
// Text rules shared by all stages:
// - The first zero byte ends a text; whatever follows it is dropped.
// - A multi-byte sequence cut short by the end of the text (or by a zero byte) gives nothing.
// - ASCII (01 to 7F) is the same byte in all three encodings, backslash 5C and tilde 7E included,
//   so callers may join ASCII text to a converted result.
#pragma once

#include <string>
#include <string_view>

namespace jcode {

// Converts a UTF-8 text to Shift_JIS. Characters outside the table, JIS X 0212 characters and
// codes that the decoder forms from four-byte sequences become 81 AC. The result is at most as
// long as utf8_to_euc's result for the same text.
std::string utf8_to_sjis(std::string_view utf8);

// Converts a UTF-8 text to EUC-JP (JIS X 0212 characters keep their three bytes). The result is
// at most 2 x utf8.size() bytes and holds no zero byte.
std::string utf8_to_euc(std::string_view utf8);

// Converts an EUC-JP text to Shift_JIS. The result is at most euc.size() bytes. Half-width
// katakana 8E xx keeps its one byte xx; JIS X 0212 (8F xx xx) and any pair outside A1 to FE
// become 81 AC; 8E followed by anything but A1 to DF gives nothing.
std::string euc_to_sjis(std::string_view euc);

}  // namespace jcode
