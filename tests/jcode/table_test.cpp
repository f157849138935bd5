// Tests of ucs_euc_table: order, blocks, the rows where mappings in use differ, and a full sweep
// of its entries against the C library's own EUC-JP and Shift_JIS converters.
#include "jcode/jcode.h"
#include "jcode/stage_tools.h"

#include "test_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

namespace {

using jcode::euc_char;
using jcode::ucs_char;
using jcode_test::hex;
using jcode_test::utf8Of;

enum class Block { roman, katakana, jisx0208, jisx0212, invalid };

// Both bytes of a two-byte JIS X 0208 code, and the last two of a JIS X 0212 code, lie in A1 to
// FE. So 0xA4 gives true and 0x8E gives false.
bool isGraphicByte(int byte) { return byte >= 0xA1 && byte <= 0xFE; }

// The block an EUC-JP code belongs to; JIS X 0208 only for rows 1 to 8 and 16 to 84.
Block blockOf(euc_char euc) {
    // For a three-byte code these are the middle and last bytes. 0x8FA2B7 gives high 0xA2 and low
    // 0xB7, and its 0x8F prefix is checked on its own below.
    const int high = (euc >> 8) & 0xFF;
    const int low = euc & 0xFF;
    // Only the single bytes 5C and 7E count as Roman. Any other code under 0x100 has a high byte
    // of 0 and ends as invalid.
    if (euc == 0x5C || euc == 0x7E) return Block::roman;
    if (euc >= 0x8EA1 && euc <= 0x8EDF) return Block::katakana;
    if (euc <= 0xFFFF && isGraphicByte(high) && isGraphicByte(low)) {
        // The row is the high byte less 0xA0, so 0xA1 is row 1 and 0xFE is row 94. A code in rows
        // 9 to 15 or 85 to 94, such as 0xA9A1 in row 9, counts as invalid.
        const int row = high - 0xA0;
        return (row >= 1 && row <= 8) || (row >= 16 && row <= 84) ? Block::jisx0208
                                                                  : Block::invalid;
    }
    if ((euc >> 16) == 0x8F && isGraphicByte(high) && isGraphicByte(low)) return Block::jisx0212;
    return Block::invalid;
}

std::optional<euc_char> lookup(ucs_char ucs) {
    // A linear search projected onto the ucs field. It does not rely on the order that the first
    // test checks.
    const auto found = std::ranges::find(jcode::ucs_euc_table, ucs, &jcode::ucs_euc_entry::ucs);
    if (found == jcode::ucs_euc_table.end()) return std::nullopt;
    return found->euc;
}

TEST(UcsEucTable, HoldsEachUcs2CodeOnceInStrictlyAscendingOrder) {
    const auto& table = jcode::ucs_euc_table;
    EXPECT_EQ(table.size(), 13012u);
    // Comparing with >= catches both a pair out of order and a repeated code, so one search proves
    // strict ascent.
    const auto unordered = std::ranges::adjacent_find(
        table, [](const auto& a, const auto& b) { return a.ucs >= b.ucs; });
    // The streamed message is evaluated only when the expectation fails, so unordered is
    // dereferenced only when it points at a real pair.
    EXPECT_TRUE(unordered == table.end()) << "out of order at U+" << std::hex << unordered->ucs;
    // Once strict ascent holds, checking the first and last entries keeps every entry within 0 to
    // 0xFFFF.
    EXPECT_GE(table.front().ucs, 0);
    EXPECT_LE(table.back().ucs, 0xFFFF);
}

TEST(UcsEucTable, BlockCounts) {
    std::map<Block, int> counts;
    for (const auto& entry : jcode::ucs_euc_table) ++counts[blockOf(entry.euc)];
    // Each counts[] here inserts a zero for a block never seen. That way counts holds all five
    // keys, as expected does, before the two maps are compared.
    std::cout << "JIS X 0201 Roman " << counts[Block::roman] << ", katakana "
              << counts[Block::katakana] << ", JIS X 0208 " << counts[Block::jisx0208]
              << ", JIS X 0212 " << counts[Block::jisx0212] << ", outside every block "
              << counts[Block::invalid] << '\n';
    // The four blocks sum to 2 + 63 + 6880 + 6067 = 13012, the table's size, which agrees with no
    // entry being invalid.
    const std::map<Block, int> expected = {{Block::roman, 2},
                                           {Block::katakana, 63},
                                           {Block::jisx0208, 6880},
                                           {Block::jisx0212, 6067},
                                           {Block::invalid, 0}};
    EXPECT_EQ(counts, expected);
}

TEST(UcsEucTable, JisX0201EntriesAreExactlyYenOverlineAndTheKatakanaInOrder) {
    EXPECT_EQ(lookup(0x00A5), 0x5C);
    EXPECT_EQ(lookup(0x203E), 0x7E);
    for (ucs_char ucs = 0xFF61; ucs <= 0xFF9F; ++ucs) {
        // The 63 codes U+FF61 to U+FF9F map one to one onto 8EA1 to 8EDF. For example, U+FF70 must
        // give 0x8EA1 + 0xF = 0x8EB0.
        EXPECT_EQ(lookup(ucs), 0x8EA1 + (ucs - 0xFF61)) << std::hex << "U+" << ucs;
    }
}

TEST(UcsEucTable, OnlyA1C0StandsUnderTwoCodes) {
    std::map<euc_char, std::vector<ucs_char>> codesOf;
    // The table runs in ascending UCS order, so each list comes out ascending. That is the order
    // in which the expected {0x005C, 0xFF3C} is written.
    for (const auto& entry : jcode::ucs_euc_table) codesOf[entry.euc].push_back(entry.ucs);
    std::map<euc_char, std::vector<ucs_char>> shared;
    for (const auto& [euc, codes] : codesOf) {
        if (codes.size() > 1) shared.emplace(euc, codes);
    }
    const std::map<euc_char, std::vector<ucs_char>> expected = {{0xA1C0, {0x005C, 0xFF3C}}};
    EXPECT_EQ(shared, expected);
}

TEST(UcsEucTable, DisputedRows) {
    struct Row {
        ucs_char ucs;
        std::optional<euc_char> euc;  // nullopt: no entry, the character becomes the geta mark
    };
    const std::vector<Row> rows = {
        {0x005C, 0xA1C0},       {0xFF3C, 0xA1C0},       {0x301C, 0xA1C1},
        {0xFF5E, std::nullopt}, {0x2016, 0xA1C2},       {0x2225, std::nullopt},
        {0x2212, 0xA1DD},       {0xFF0D, std::nullopt}, {0x00A2, 0xA1F1},
        {0xFFE0, std::nullopt}, {0x00A3, 0xA1F2},       {0xFFE1, std::nullopt},
        {0x00AC, 0xA2CC},       {0xFFE2, std::nullopt}, {0x2015, 0xA1BD},
        {0x2014, std::nullopt}, {0xFFE3, 0xA1B1},       {0xFFE5, 0xA1EF},
        {0x007E, 0x8FA2B7},     {0x00A6, 0x8FA2C3},     {0x00AF, 0x8FA2B4},
        {0xFFE4, std::nullopt}, {0x3013, 0xA2AE},       {0x2460, std::nullopt},
        {0x2160, std::nullopt}, {0x3231, std::nullopt}, {0xE000, std::nullopt},
    };
    for (const Row& row : rows) {
        // Comparing optionals also checks absence: a row expecting nullopt fails if the table
        // holds any entry for that code.
        EXPECT_EQ(lookup(row.ucs), row.euc) << std::hex << "U+" << row.ucs;
    }
}

// Every character of the table survives the trip through our conversion and back through the C
// library's converters: EUC-JP for all of them, Shift_JIS for all but JIS X 0212.
TEST(UcsEucTable, EveryEntryDecodesBackWithIconv) {
    const jcode_test::Iconv fromEuc("UTF-8", "EUC-JP");
    const jcode_test::Iconv fromSjis("UTF-8", "SHIFT_JIS");
    for (const auto& entry : jcode::ucs_euc_table) {
        // Never consulted: ASCII passes through before any lookup.
        if (entry.ucs < 0x80) continue;
        const std::string utf8 = utf8Of(entry.ucs);
        // The check goes through the converter under test rather than reading entry.euc directly,
        // so the table and the conversion are checked together.
        const std::string euc = jcode::utf8_to_euc(utf8);
        // The C library's EUC-JP reads the one-byte 5C and 7E as ASCII.
        const bool romanByte = entry.euc == 0x5C || entry.euc == 0x7E;
        if (!romanByte) {
            // fromEuc returns an optional, so input that iconv rejects compares unequal to the
            // UTF-8 text and fails here.
            EXPECT_EQ(fromEuc(euc), utf8)
                << std::hex << "U+" << entry.ucs << " EUC-JP " << hex(euc);
        }
        // Shift_JIS has no JIS X 0212 characters, so those entries are checked only through
        // EUC-JP.
        if (blockOf(entry.euc) == Block::jisx0212) continue;
        const std::string sjis = jcode::utf8_to_sjis(utf8);
        EXPECT_EQ(fromSjis(sjis), utf8)
            << std::hex << "U+" << entry.ucs << " Shift_JIS " << hex(sjis);
    }
}

}  // namespace
