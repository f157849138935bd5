// What the game says, written from its rules rather than from its code: the text and caption of
// every box, for tests to expect.
#pragma once

#include <array>
#include <string_view>

namespace expected {

// One box's words: its text (UTF-8, a line feed breaks the line) and its caption.
struct Said {
    std::string_view text;
    std::string_view caption;
};

// Speakers and scenes.
inline constexpr std::string_view pillar = "柱";
inline constexpr std::string_view arch = "アーチ";
inline constexpr std::string_view prologueScene = "プロローグ";
inline constexpr std::string_view help = "説明";
inline constexpr std::string_view epilogueScene = "エピローグ";

// The three boxes over the first frame.
inline constexpr std::array<Said, 3> prologue{{
    {"私は柱だ。", prologueScene},
    {"ちょっと外に遊びに行きたくなった。", prologueScene},
    {"(矢印キー/テンキー/hjklyubnで移動できます)", help},
}};

// A bump against a passage.
inline constexpr Said passage{"これは人間用の通路だ。", pillar};

// The arch at its first to fifth push: archPush[0] is the first.
inline constexpr std::array<Said, 5> archPush{{
    {"何だよ、おい、何してんだよ", arch},
    {"何だ、俺を通ろうってのか？\n無理だっての、やめてくれ！", arch},
    {"イテテテ、無理だって言ってるだろ！\nダイエットでもしてから来てくれ！", arch},
    {"……マジか？マジなのかコイツ！？\n誰かッ、助けてくれーーッ！", arch},
    {"ウボァー", arch},
}};

// The pillar's remarks at the 1st, 10th, 15th and 19th bump of the game.
inline constexpr Said hitFace{"顔面から衝突した。痛い。", pillar};
inline constexpr Said cracked{"ぶつかりすぎてヒビが入った。", pillar};
inline constexpr Said battered{"ぶつかりすぎてボロボロだ。", pillar};
inline constexpr Said lastGasp{"兄貴ィーッ、もうっ、駄目だぁっ", pillar};

// The epilogue after the 20th bump, and after the arch has given way.
inline constexpr std::array<Said, 2> crackedEpilogue{{
    {"その後、柱の姿を見た者は誰もいない……", epilogueScene},
    {"END", epilogueScene},
}};
inline constexpr std::array<Said, 5> archEpilogue{{
    {"外をうろついた。", epilogueScene},
    {"楽しかった。", epilogueScene},
    {"疲れた。", epilogueScene},
    {"家に帰って寝た。", epilogueScene},
    {"END", epilogueScene},
}};

}  // namespace expected
