// Every line and caption the game shows in its boxes, in one table; the bump rules and the story
// pick from it.
//
// The texts are UTF-8 and are the untranslated lines: they are also the keys of the message
// catalogues, so N_ marks each of them for the translators' template (po/nurubero.pot, extracted
// by xgettext with the keyword N_). A line is translated when it is said (game::say), not here.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/speech.h"

// Marks a text for extraction into the translators' template; the text itself is unchanged.
#define N_(text) text

namespace game::lines {

// The captions: the speaker or the scene.
// TRANSLATORS: the caption of the pillar's own lines; the pillar is the hero of the game.
inline constexpr std::string_view pillar = N_("柱");
// TRANSLATORS: the caption of the lines of the arch, the one way out of the garden.
inline constexpr std::string_view arch = N_("アーチ");
inline constexpr std::string_view prologueScene = N_("プロローグ");
// TRANSLATORS: the caption of the box that tells the player the keys.
inline constexpr std::string_view help = N_("説明");
inline constexpr std::string_view epilogueScene = N_("エピローグ");

// Shown once over the first frame, in this order.
inline constexpr std::array<Line, 3> prologue{{
    {N_("私は柱だ。"), prologueScene},
    {N_("ちょっと外に遊びに行きたくなった。"), prologueScene},
    // TRANSLATORS: the keys: the arrow keys, the numeric keypad, and h j k l y u b n.
    {N_("(矢印キー/テンキー/hjklyubnで移動できます)"), help},
}};

// A bump against a passage meant for people.
inline constexpr Line passage{N_("これは人間用の通路だ。"), pillar};

// The arch's protest, by its resistance after the bump: entry r is said at resistance r, so the
// first push is entry 4 and the fifth, after which the arch gives way, entry 0.
inline constexpr std::array<Line, 5> archProtest{{
    // TRANSLATORS: the arch's cry as it gives way at the fifth push. The lines below come before
    // it, from the fourth push up to the first: the arch panics more with every push. Keep each
    // line break.
    {N_("ウボァー"), arch},
    {N_("……マジか？マジなのかコイツ！？\n誰かッ、助けてくれーーッ！"), arch},
    {N_("イテテテ、無理だって言ってるだろ！\nダイエットでもしてから来てくれ！"), arch},
    {N_("何だ、俺を通ろうってのか？\n無理だっての、やめてくれ！"), arch},
    {N_("何だよ、おい、何してんだよ"), arch},
}};

// The pillar's remark at a durability left after a bump.
struct Remark {
    std::int32_t durability;
    Line line;
};
inline constexpr std::array<Remark, 4> remarks{{
    {19, {N_("顔面から衝突した。痛い。"), pillar}},      // the 1st bump
    {10, {N_("ぶつかりすぎてヒビが入った。"), pillar}},  // the 10th bump
    {5, {N_("ぶつかりすぎてボロボロだ。"), pillar}},     // the 15th bump
    // TRANSLATORS: the pillar's last gasp before it cracks, crying out to its big brother.
    {1, {N_("兄貴ィーッ、もうっ、駄目だぁっ"), pillar}},  // the 19th bump
}};

// After the pillar has sunk out of sight.
inline constexpr std::array<Line, 2> crackedEpilogue{{
    {N_("その後、柱の姿を見た者は誰もいない……"), epilogueScene},
    {N_("END"), epilogueScene},
}};

// After the pillar has passed the arch and the screen has faded to black.
inline constexpr std::array<Line, 5> archEpilogue{{
    {N_("外をうろついた。"), epilogueScene},
    {N_("楽しかった。"), epilogueScene},
    {N_("疲れた。"), epilogueScene},
    {N_("家に帰って寝た。"), epilogueScene},
    {N_("END"), epilogueScene},
}};

}  // namespace game::lines
