// Byte-exact tests of each conversion stage: UTF-8 decoding, the table step and the EUC-JP scan.
#include "jcode/jcode.h"
#include "jcode/stage_tools.h"

#include "test_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using jcode_test::bytes;
using jcode_test::hex;

// One row of the conversion table: the UTF-8 input and the bytes each of the two whole conversions
// must produce from it.
struct TextCase {
    const char* what;
    std::string utf8;
    std::string euc;   // expected utf8_to_euc result
    std::string sjis;  // expected utf8_to_sjis result
};

// Rules the rows pin down. A zero byte ends the text, so nothing after it is converted. Codes with
// no table entry become the geta bytes, A2 AE in EUC-JP and 81 AC in Shift_JIS. JIS X 0212
// characters keep their three EUC-JP bytes but become geta in Shift_JIS. Half-width katakana lose
// their 8E prefix in Shift_JIS. Malformed input is decoded by lead byte alone: in "four-byte
// sequence mid-text", F0 9F 98 gives code 0x07D8, which becomes geta, and the leftover 80 takes
// the next 41 to give code 0x0001.
const std::vector<TextCase> textCases = {
    {"empty text", {}, {}, {}},
    {"zero first byte", bytes({0x00, 0x41}), {}, {}},
    {"zero byte mid-text ends it", bytes({0x41, 0x00, 0x42}), "A", "A"},
    {"ASCII unchanged, 5C and 7E too", bytes({0x01, 0x5C, 0x7E, 0x41, 0x7F}),
     bytes({0x01, 0x5C, 0x7E, 0x41, 0x7F}), bytes({0x01, 0x5C, 0x7E, 0x41, 0x7F})},
    {"U+3042 hiragana a", bytes({0xE3, 0x81, 0x82}), bytes({0xA4, 0xA2}), bytes({0x82, 0xA0})},
    {"U+3000 ideographic space", bytes({0xE3, 0x80, 0x80}), bytes({0xA1, 0xA1}),
     bytes({0x81, 0x40})},
    {"U+301C wave dash", bytes({0xE3, 0x80, 0x9C}), bytes({0xA1, 0xC1}), bytes({0x81, 0x60})},
    {"U+FF5E fullwidth tilde", bytes({0xEF, 0xBD, 0x9E}), bytes({0xA2, 0xAE}), bytes({0x81, 0xAC})},
    {"U+2015 horizontal bar", bytes({0xE2, 0x80, 0x95}), bytes({0xA1, 0xBD}), bytes({0x81, 0x5C})},
    {"U+2014 em dash", bytes({0xE2, 0x80, 0x94}), bytes({0xA2, 0xAE}), bytes({0x81, 0xAC})},
    {"U+2212 minus sign", bytes({0xE2, 0x88, 0x92}), bytes({0xA1, 0xDD}), bytes({0x81, 0x7C})},
    {"U+FF0D fullwidth hyphen-minus", bytes({0xEF, 0xBC, 0x8D}), bytes({0xA2, 0xAE}),
     bytes({0x81, 0xAC})},
    {"U+FF3C fullwidth reverse solidus", bytes({0xEF, 0xBC, 0xBC}), bytes({0xA1, 0xC0}),
     bytes({0x81, 0x5F})},
    {"U+00A5 yen sign", bytes({0xC2, 0xA5}), bytes({0x5C}), bytes({0x5C})},
    {"U+203E overline", bytes({0xE2, 0x80, 0xBE}), bytes({0x7E}), bytes({0x7E})},
    {"U+FF71 half-width katakana", bytes({0xEF, 0xBD, 0xB1}), bytes({0x8E, 0xB1}), bytes({0xB1})},
    {"U+4E02 JIS X 0212", bytes({0xE4, 0xB8, 0x82}), bytes({0x8F, 0xB0, 0xA1}),
     bytes({0x81, 0xAC})},
    {"U+00A6 JIS X 0212 from two bytes", bytes({0xC2, 0xA6}), bytes({0x8F, 0xA2, 0xC3}),
     bytes({0x81, 0xAC})},
    {"U+2460 circled digit one", bytes({0xE2, 0x91, 0xA0}), bytes({0xA2, 0xAE}),
     bytes({0x81, 0xAC})},
    {"U+0080 outside every standard", bytes({0xC2, 0x80}), bytes({0xA2, 0xAE}),
     bytes({0x81, 0xAC})},
    {"surrogate in three bytes", bytes({0xED, 0xA0, 0x80}), bytes({0xA2, 0xAE}),
     bytes({0x81, 0xAC})},
    {"overlong A", bytes({0xC1, 0x81}), "A", "A"},
    {"overlong zero gives no byte", bytes({0xC0, 0x80, 0x58}), "X", "X"},
    {"continuation bytes not examined", bytes({0xE3, 0x41, 0x42}), bytes({0xA4, 0xA2}),
     bytes({0x82, 0xA0})},
    {"stray 80 takes the next byte", bytes({0x80, 0x41, 0x5A}), bytes({0x01, 0x5A}),
     bytes({0x01, 0x5A})},
    {"four-byte sequence mid-text", bytes({0x41, 0xF0, 0x9F, 0x98, 0x80, 0x41, 0x42}),
     bytes({0x41, 0xA2, 0xAE, 0x01, 0x42}), bytes({0x41, 0x81, 0xAC, 0x01, 0x42})},
    {"mixed text", "柱は\\と~", bytes({0xC3, 0xEC, 0xA4, 0xCF, 0x5C, 0xA4, 0xC8, 0x7E}),
     bytes({0x92, 0x8C, 0x82, 0xCD, 0x5C, 0x82, 0xC6, 0x7E})},
    // Sequences cut short by the end of the text, or by a zero byte, give nothing.
    {"two-byte lead as last byte", bytes({0x41, 0xC3}), "A", "A"},
    {"three-byte lead as last byte", bytes({0x41, 0xE3}), "A", "A"},
    {"three-byte lead one before the end", bytes({0x41, 0xE3, 0x81}), "A", "A"},
    {"F0 lead one before the end", bytes({0x41, 0xF0, 0x9F}), "A", "A"},
    {"zero as second byte", bytes({0xC3, 0x00, 0x41}), {}, {}},
    {"zero as third byte", bytes({0x41, 0xE3, 0x81, 0x00, 0x42}), "A", "A"},
};

// Both whole conversions run on every row. Comparing hex strings makes a failure print the
// differing bytes, and SCOPED_TRACE names the row.
TEST(Conversion, Utf8ToEucAndSjisByteForByte) {
    for (const TextCase& c : textCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(jcode::utf8_to_euc(c.utf8)), hex(c.euc));
        EXPECT_EQ(hex(jcode::utf8_to_sjis(c.utf8)), hex(c.sjis));
    }
}

// Here the view ends after 41 E3 81. The complete sequence E3 81 82 lies in the buffer, so a
// converter that reads past the view would produce a character instead of just "A".
TEST(Conversion, StopsAtTheEndOfTheView) {
    // The view ends inside a longer buffer: the bytes after it must not complete the sequence.
    const std::string buffer = bytes({0x41, 0xE3, 0x81, 0x82});
    EXPECT_EQ(jcode::utf8_to_sjis(std::string_view(buffer).substr(0, 3)), "A");
    // A4 alone is a lead byte with no trail inside the view, so it is dropped.
    EXPECT_EQ(jcode::euc_to_sjis(std::string_view(bytes({0xA4, 0xA2})).substr(0, 1)), "");
}

struct UcsCase {
    const char* what;
    std::string utf8;
    std::string ucs;  // expected codes, high byte first
};

// The UCS stage writes two bytes per code, high byte first. Decoding follows the lead byte only.
// For example, FF FF BF BF is not the input here: FF BF BF is, and it gives (0xF << 12) | (0x3F <<
// 6) | 0x3F = 0xFFFF.
TEST(Utf8ToUcs, WritesEachCodeHighByteFirst) {
    const std::vector<UcsCase> cases = {
        {"ASCII", "A~", bytes({0x00, 0x41, 0x00, 0x7E})},
        {"three bytes", bytes({0xE3, 0x81, 0x82}), bytes({0x30, 0x42})},
        {"two bytes", bytes({0xDF, 0xBF}), bytes({0x07, 0xFF})},
        {"overlong zero is a code", bytes({0xC0, 0x80, 0x41}), bytes({0x00, 0x00, 0x00, 0x41})},
        {"surrogate", bytes({0xED, 0xA0, 0x80}), bytes({0xD8, 0x00})},
        {"lead FF is three bytes", bytes({0xFF, 0xBF, 0xBF}), bytes({0xFF, 0xFF})},
        {"four-byte sequence", bytes({0xF0, 0x9F, 0x98, 0x80, 0x41}),
         bytes({0x07, 0xD8, 0x00, 0x01})},
        {"cut sequence", bytes({0x41, 0xE3, 0x81}), bytes({0x00, 0x41})},
    };
    for (const UcsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Twice the UTF-8 length is always enough. Each code takes two bytes and consumes at least
        // one input byte.
        std::vector<char> ucs(2 * c.utf8.size());
        const std::size_t written = jcode::utf8_to_ucs(c.utf8, ucs);
        EXPECT_EQ(hex({ucs.data(), written}), hex(c.ucs));
    }
}

// "ab" needs four bytes but only three are available. The stage writes the whole code for 'a',
// reports 2, and leaves no half code in the buffer.
TEST(Utf8ToUcs, StopsAtAWholeCodeWhenTheBufferIsFull) {
    std::vector<char> ucs(3);
    EXPECT_EQ(jcode::utf8_to_ucs("ab", ucs), 2u);
    EXPECT_EQ(hex({ucs.data(), 2}), hex(bytes({0x00, 0x61})));
}

// Room is the size of the output buffer. In "three bytes do not fit in two", 'A' uses one of the 3
// bytes. The 3-byte EUC-JP character then does not fit in the remaining 2, so output ends after
// "A".
TEST(UcsToEuc, ConvertsCodesAndStopsBeforeACharacterThatDoesNotFit) {
    struct Case {
        const char* what;
        std::string ucs;
        std::size_t room;
        std::string euc;
    };
    const std::vector<Case> cases = {
        {"code 0 gives no byte", bytes({0x00, 0x00, 0x00, 0x41}), 8, "A"},
        {"odd last byte ignored", bytes({0x30, 0x42, 0x30}), 8, bytes({0xA4, 0xA2})},
        {"three bytes", bytes({0x4E, 0x02}), 3, bytes({0x8F, 0xB0, 0xA1})},
        {"three bytes do not fit in two", bytes({0x00, 0x41, 0x4E, 0x02}), 3, "A"},
        {"exact fit", bytes({0x30, 0x42, 0x30, 0x44}), 4, bytes({0xA4, 0xA2, 0xA4, 0xA4})},
        {"second character does not fit", bytes({0x30, 0x42, 0x30, 0x44}), 3, bytes({0xA4, 0xA2})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<char> euc(c.room);
        // The UCS bytes are passed as a span, so the odd trailing byte of the second case is
        // inside the input the stage sees.
        const std::size_t written = jcode::ucs_to_euc(std::span<const char>(c.ucs), euc);
        EXPECT_EQ(hex({euc.data(), written}), hex(c.euc));
    }
}

TEST(UcsCharToEuc, AsciiPassesTableCodesAreLookedUpOthersAreGeta) {
    struct Case {
        jcode::ucs_char code;
        jcode::euc_char euc;
    };
    // Anything outside the table becomes 0xA2AE, including negative codes, codes above 0xFFFF and
    // lone surrogates. A JIS X 0212 character comes back as a single three-byte value such as
    // 0x8FB0A1.
    const std::vector<Case> cases = {
        {0x0000, 0x00},   {0x005C, 0x5C},   {0x007E, 0x7E},   {0x007F, 0x7F},     {0x00A5, 0x5C},
        {0x3042, 0xA4A2}, {0xFF61, 0x8EA1}, {0xFF9F, 0x8EDF}, {0x4E02, 0x8FB0A1}, {0x3013, 0xA2AE},
        {0xFFFF, 0xA2AE}, {0xD800, 0xA2AE}, {-1, 0xA2AE},     {0x10000, 0xA2AE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jcode::ucs_char_to_euc(c.code), c.euc) << std::hex << "code " << c.code;
    }
}

TEST(EucCharToSjis, RowAndCellBoundaries) {
    struct Case {
        int c1, c2, s1, s2;
    };
    // The expected pairs follow from the row r = c1 - 0xA0. The first byte is (r + 1) / 2 plus
    // 0x80 up to row 62 and plus 0xC0 above it. For example, row 63 (DF) gives 32 + 0xC0 = 0xE0.
    // On odd rows the second byte is c2 - 0xA1 + 0x40, skipping 7F. On even rows it is c2 - 0xA1 +
    // 0x9F; for F4 A6 that is 5 + 0x9F = 0xA4.
    const std::vector<Case> cases = {
        {0xA1, 0xA1, 0x81, 0x40},  // row 1 (odd), first cell
        {0xA1, 0xDF, 0x81, 0x7E},  // odd row, last cell before the trail byte skips 7F
        {0xA1, 0xE0, 0x81, 0x80}, {0xA1, 0xFE, 0x81, 0x9E}, {0xA2, 0xA1, 0x81, 0x9F},  // even row
        {0xA2, 0xFE, 0x81, 0xFC}, {0xB0, 0xA1, 0x88, 0x9F},  // row 16, first kanji
        {0xDE, 0xFE, 0x9F, 0xFC},                            // last row below the lead-byte gap
        {0xDF, 0xA1, 0xE0, 0x40},                            // first row above it
        {0xF4, 0xA6, 0xEA, 0xA4},                            // last character of row 84
        {0xFE, 0xFE, 0xEF, 0xFC},
    };
    for (const Case& c : cases) {
        const auto [s1, s2] = jcode::euc_char_to_sjis(static_cast<std::uint8_t>(c.c1),
                                                      static_cast<std::uint8_t>(c.c2));
        EXPECT_EQ(std::vector<int>({s1, s2}), std::vector<int>({c.s1, c.s2}))
            << std::hex << "EUC-JP " << c.c1 << ' ' << c.c2;
    }
}

TEST(EucToSjis, HandlesEucJpFromElsewhere) {
    struct Case {
        const char* what;
        std::string euc;
        std::string sjis;
    };
    // Rows for EUC-JP that did not come from this library's own encoder. Each prefix consumes a
    // fixed number of bytes without checking them. 8F takes the next two bytes and gives geta, so
    // in 8F 41 42 43 only 43 survives. 8E takes one byte and yields nothing unless that byte is a
    // katakana byte.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"ASCII", "a\\~", "a\\~"},
        {"JIS X 0208", bytes({0xA4, 0xA2, 0xB0, 0xA1}), bytes({0x82, 0xA0, 0x88, 0x9F})},
        {"katakana keeps one byte", bytes({0x8E, 0xA1, 0x8E, 0xDF}), bytes({0xA1, 0xDF})},
        {"8E before a non-katakana byte gives nothing", bytes({0x8E, 0xE0, 0x8E, 0xA0, 0x41}), "A"},
        {"JIS X 0212 is geta", bytes({0x8F, 0xB0, 0xA1, 0x41}), bytes({0x81, 0xAC, 0x41})},
        {"8F bytes are not examined", bytes({0x8F, 0x41, 0x42, 0x43}), bytes({0x81, 0xAC, 0x43})},
        {"pair outside A1-FE is geta, both consumed", bytes({0xA4, 0x41, 0x42}),
         bytes({0x81, 0xAC, 0x42})},
        {"80 lead", bytes({0x80, 0xA1}), bytes({0x81, 0xAC})},
        {"FF lead", bytes({0xFF, 0xA1}), bytes({0x81, 0xAC})},
        {"FF trail", bytes({0xA1, 0xFF}), bytes({0x81, 0xAC})},
        {"zero byte ends the text", bytes({0x41, 0x00, 0xA4, 0xA2}), "A"},
        {"lone lead at the end is dropped", bytes({0x41, 0xA4}), "A"},
        {"zero after a lead", bytes({0xA4, 0x00, 0x41}), {}},
        {"8F cut after one byte", bytes({0x41, 0x8F, 0xB0}), "A"},
        {"8F at the end", bytes({0x41, 0x8F}), "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(hex(jcode::euc_to_sjis(c.euc)), hex(c.sjis));
    }
}

}  // namespace
