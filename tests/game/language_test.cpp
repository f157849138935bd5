// Whole games to both endings in the player's language: English where the environment asks for it
// and a catalogue has it, the Japanese lines otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "expected_lines.h"
#include "game/bump.h"
#include "harness.h"
#include "language_environment.h"
#include "po_file.h"
#include "translation/translation.h"

namespace {

namespace fs = std::filesystem;
using Box = dialog_recorder::Box;
using harness::Point;
using language_environment::Settings;

// A walk from the start to an ending: the seed of the world and the keys.
struct Game {
    std::uint32_t seed = 0;
    std::vector<SDLKey> keys;
};

// Twenty pushes against a wall piece in the last column.
Game toCrackedEnding() {
    const auto found = harness::findSeed([](Point c, const game::Piece& p) {
        return c.x == 11 && c.y >= 1 && c.y <= 10 && p.sheet == 0;
    });
    if (!found) return {};
    const harness::Approach approach = harness::approachOf(found->cell);
    Game g{found->seed, harness::walkKeys({6, 6}, approach.stand)};
    g.keys.insert(g.keys.end(), 20, approach.push);
    return g;
}

// Five upward pushes against an arch in the first row or column.
Game toArchEnding() {
    const auto found = harness::findSeed([](Point a, const game::Piece& p) {
        return p.sheet == 2 && (p.sprite == 7 || p.sprite == 8) &&
               ((a.y == 0 && a.x <= 9) || (a.x == 0 && a.y <= 9));
    });
    if (!found) return {};
    Game g{found->seed, harness::walkKeys({6, 6}, {found->cell.x + 1, found->cell.y + 1})};
    g.keys.insert(g.keys.end(), 5, SDLK_UP);
    return g;
}

// The boxes of each whole game, in Japanese, as the rules tell them.
std::vector<expected::Said> crackedGameLines() {
    std::vector<expected::Said> said(expected::prologue.begin(), expected::prologue.end());
    for (const expected::Said& s :
         {expected::hitFace, expected::cracked, expected::battered, expected::lastGasp}) {
        said.push_back(s);
    }
    said.insert(said.end(), expected::crackedEpilogue.begin(), expected::crackedEpilogue.end());
    return said;
}
std::vector<expected::Said> archGameLines() {
    std::vector<expected::Said> said(expected::prologue.begin(), expected::prologue.end());
    said.push_back(expected::archPush[0]);
    said.push_back(expected::hitFace);
    said.insert(said.end(), expected::archPush.begin() + 1, expected::archPush.end());
    said.insert(said.end(), expected::archEpilogue.begin(), expected::archEpilogue.end());
    return said;
}

std::vector<Box> japanese(const std::vector<expected::Said>& said) {
    std::vector<Box> boxes;
    for (const expected::Said& s : said) boxes.push_back(harness::boxOf(s));
    return boxes;
}

// The same boxes with text and caption as the English catalogue has them; a line it lacks stays
// Japanese here, which the game must then not show either.
std::vector<Box> english(const std::vector<expected::Said>& said) {
    const std::map<std::string, std::string> catalogue =
        po_file::read(fs::path(NURUBERO_PO_DIR) / "en.po");
    const auto translated = [&catalogue](std::string_view text) {
        const auto it = catalogue.find(std::string(text));
        return it != catalogue.end() ? it->second : std::string(text);
    };
    std::vector<Box> boxes;
    for (const expected::Said& s : said)
        boxes.push_back({0, translated(s.text), translated(s.caption), 0});
    return boxes;
}

bool ascii(const std::optional<std::string>& text) {
    return text && std::all_of(text->begin(), text->end(),
                               [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

enum class Ending { cracked, arch };
enum class Speaks { english, japanese };

struct LanguageCase {
    const char* name;
    Settings environment;
    Speaks speaks;
};
void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << language_environment::describe(c.environment);
}

const LanguageCase languageCases[] = {
    {"LANGUAGE_en", {{"LANGUAGE", "en"}}, Speaks::english},
    {"LANG_en_US", {{"LANG", "en_US.UTF-8"}}, Speaks::english},
    {"LANG_en_GB", {{"LANG", "en_GB.UTF-8"}}, Speaks::english},
    {"LC_MESSAGES_en_US_over_LANG_ja",
     {{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}},
     Speaks::english},
    {"LANGUAGE_en_with_LANG_C", {{"LANGUAGE", "en"}, {"LANG", "C"}}, Speaks::english},
    {"no_language_variable", {}, Speaks::japanese},
    {"LANG_C", {{"LANG", "C"}}, Speaks::japanese},
    {"LANG_POSIX", {{"LANG", "POSIX"}}, Speaks::japanese},
    {"LC_ALL_C_UTF_8", {{"LC_ALL", "C.UTF-8"}}, Speaks::japanese},
    {"LANG_ja_JP", {{"LANG", "ja_JP.UTF-8"}}, Speaks::japanese},
    {"LANGUAGE_ja_over_LANG_en_US",
     {{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}},
     Speaks::japanese},
    {"LANGUAGE_xx", {{"LANGUAGE", "xx"}}, Speaks::japanese},
};

// Plays one whole game with the entry's language choice (message locale and catalogues) made
// under the given environment; the catalogues from catalogueDirectory.
harness::Run playTo(Ending ending, const Settings& environment,
                    const fs::path& catalogueDirectory) {
    const Game g = ending == Ending::cracked ? toCrackedEnding() : toArchEnding();
    EXPECT_FALSE(g.keys.empty()) << "no world for this ending";
    const language_environment::Scope scope(environment);
    translation::chooseMessageLocale();
    translation::useCatalogues(catalogueDirectory);
    struct Untranslated {
        ~Untranslated() { translation::useCatalogues({}); }
    } untranslated;
    game::seedGameRandom(g.seed);
    harness::Route route(g.keys, false);
    return harness::play(std::ref(route));
}

class Language : public ::testing::TestWithParam<std::tuple<LanguageCase, Ending>> {};

TEST_P(Language, EveryBoxOfAWholeGameInTheChosenLanguage) {
    const auto& [c, ending] = GetParam();
    if (const std::string missing = language_environment::missingLocale(c.environment);
        !missing.empty()) {
        GTEST_SKIP() << "the locale " << missing << " is not generated on this machine";
    }
    const harness::Run run = playTo(ending, c.environment, NURUBERO_CATALOGUE_DIR);
    ASSERT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);
    const std::vector<expected::Said> said =
        ending == Ending::cracked ? crackedGameLines() : archGameLines();
    const std::vector<Box> boxes = harness::boxesOf(run);
    if (c.speaks == Speaks::japanese) {
        EXPECT_EQ(boxes, japanese(said));
    } else {
        EXPECT_EQ(boxes, english(said));
        for (const Box& box : boxes) {
            EXPECT_TRUE(ascii(box.text) && ascii(box.caption))
                << "not English: " << testing::PrintToString(box);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Environments, Language,
                         ::testing::Combine(::testing::ValuesIn(languageCases),
                                            ::testing::Values(Ending::cracked, Ending::arch)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Ending::cracked ? "_cracked"
                                                                                : "_arch");
                         });

// A catalogue directory that cannot serve English: the game says its Japanese lines and plays on.
struct BrokenCase {
    const char* name;
    // Writes the English catalogue (or not) into the language directory given.
    void (*place)(const fs::path& messages);
};
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

const fs::path shippedCatalogue =
    fs::path(NURUBERO_CATALOGUE_DIR) / "en" / "LC_MESSAGES" / "nurubero.mo";

void writeBytes(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}
std::string shippedBytes() {
    std::ifstream in(shippedCatalogue, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const BrokenCase brokenCases[] = {
    {"missing", [](const fs::path&) {}},
    {"empty", [](const fs::path& m) { writeBytes(m / "nurubero.mo", ""); }},
    {"not_a_catalogue",
     [](const fs::path& m) { writeBytes(m / "nurubero.mo", std::string(4096, 'x')); }},
    // Cut inside its strings: the C library would hand out whatever lies past the end.
    {"cut_short",
     [](const fs::path& m) { writeBytes(m / "nurubero.mo", shippedBytes().substr(0, 1500)); }},
    {"a_directory", [](const fs::path& m) { fs::create_directories(m / "nurubero.mo"); }},
};

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogue, TheGameSaysItsOwnLinesAndPlaysOn) {
    ASSERT_GT(shippedBytes().size(), 1500u) << "the cut must fall inside the shipped catalogue";
    const harness::ScratchDirectory scratch;
    GetParam().place(scratch.path() / "en" / "LC_MESSAGES");
    const harness::Run run = playTo(Ending::cracked, {{"LANGUAGE", "en"}}, scratch.path());
    ASSERT_FALSE(run.cutOff);
    EXPECT_EQ(run.result, 0);
    EXPECT_EQ(harness::boxesOf(run), japanese(crackedGameLines()));
}

INSTANTIATE_TEST_SUITE_P(Catalogues, BrokenCatalogue, ::testing::ValuesIn(brokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
