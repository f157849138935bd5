// Every text the game shows converts to Shift_JIS without a geta mark and decodes back unchanged.
#include "jcode/jcode.h"

#include "test_text.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// Window caption, dialog captions and dialog texts, exactly as the game holds them.
constexpr std::string_view gameTexts[] = {
    "ヌルベロ",
    // Speakers and scenes.
    "柱",
    "アーチ",
    "プロローグ",
    "説明",
    "エピローグ",
    // The bumps.
    "これは人間用の通路だ。",
    "何だよ、おい、何してんだよ",
    "何だ、俺を通ろうってのか？\n無理だっての、やめてくれ！",
    "イテテテ、無理だって言ってるだろ！\nダイエットでもしてから来てくれ！",
    "……マジか？マジなのかコイツ！？\n誰かッ、助けてくれーーッ！",
    "ウボァー",
    "顔面から衝突した。痛い。",
    "ぶつかりすぎてヒビが入った。",
    "ぶつかりすぎてボロボロだ。",
    "兄貴ィーッ、もうっ、駄目だぁっ",
    // The prologue and the endings.
    "私は柱だ。",
    "ちょっと外に遊びに行きたくなった。",
    "(矢印キー/テンキー/hjklyubnで移動できます)",
    "その後、柱の姿を見た者は誰もいない……",
    "END",
    "外をうろついた。",
    "楽しかった。",
    "疲れた。",
    "家に帰って寝た。",
};

TEST(GameTexts, ConvertWithoutGetaAndDecodeBack) {
    const jcode_test::Iconv fromSjis("UTF-8", "SHIFT_JIS");
    for (const std::string_view text : gameTexts) {
        SCOPED_TRACE(text);
        std::vector<char> ucs(2 * text.size());
        ucs.resize(jcode::utf8_to_ucs(text, ucs));
        for (std::size_t i = 0; i + 1 < ucs.size(); i += 2) {
            const jcode::ucs_char code = (static_cast<unsigned char>(ucs[i]) << 8) |
                                         static_cast<unsigned char>(ucs[i + 1]);
            EXPECT_NE(jcode::ucs_char_to_euc(code), jcode::euc_geta) << std::hex << "U+" << code;
        }
        const std::string sjis = jcode::utf8_to_sjis(text);
        EXPECT_EQ(fromSjis(sjis), text) << jcode_test::hex(sjis);
    }
}

}  // namespace
