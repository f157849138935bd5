// Every text the game shows converts to Shift_JIS without a geta mark and decodes back unchanged.
#include "jcode/jcode.h"
#include "jcode/stage_tools.h"

#include "expected_lines.h"
#include "test_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>
#include <vector>

namespace {

// The window caption, and every caption and text of the game's boxes.
std::vector<std::string_view> gameTexts() {
    // The first entry is the window caption. The rest are the game's box captions and scene texts.
    std::vector<std::string_view> texts = {"ヌルベロ",     expected::pillar,
                                           expected::arch, expected::prologueScene,
                                           expected::help, expected::epilogueScene};
    // The lambda is generic so that it accepts both the expected line lists and the std::array
    // built below. Only the text of each line is kept.
    const auto add = [&texts](const auto& lines) {
        for (const expected::Said& said : lines) texts.push_back(said.text);
    };
    add(expected::prologue);
    add(std::array{expected::passage, expected::hitFace, expected::cracked, expected::battered,
                   expected::lastGasp});
    add(expected::archPush);
    add(expected::crackedEpilogue);
    add(expected::archEpilogue);
    return texts;
}

TEST(GameTexts, ConvertWithoutGetaAndDecodeBack) {
    const jcode_test::Iconv fromSjis("UTF-8", "SHIFT_JIS");
    for (const std::string_view text : gameTexts()) {
        SCOPED_TRACE(text);
        std::vector<char> ucs(2 * text.size());
        ucs.resize(jcode::utf8_to_ucs(text, ucs));
        // The loop reassembles each high-byte-first pair into a code. This checks character by
        // character for geta, because a converted string alone would not show which character
        // failed.
        for (std::size_t i = 0; i + 1 < ucs.size(); i += 2) {
            const jcode::ucs_char code =
                (static_cast<unsigned char>(ucs[i]) << 8) | static_cast<unsigned char>(ucs[i + 1]);
            EXPECT_NE(jcode::ucs_char_to_euc(code), jcode::euc_geta) << std::hex << "U+" << code;
        }
        const std::string sjis = jcode::utf8_to_sjis(text);
        // iconv decodes the Shift_JIS back to UTF-8, and the result must equal the original text
        // exactly.
        EXPECT_EQ(fromSjis(sjis), text) << jcode_test::hex(sjis);
    }
}

}  // namespace
