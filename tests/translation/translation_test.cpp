// The language seam: choosing the message locale, checking catalogues before the C library reads
// them, translating a line.
#include "translation/translation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>

#include "language_environment.h"

namespace {

namespace fs = std::filesystem;
using language_environment::Settings;

// Tests the translation module against the catalogue shipped with the build. Each entry of damages
// breaks one field in a copy of that file, and catalogueIntact must refuse it, as it must every
// cut-short copy. The message locale chosen for given environment variables is checked, and so is
// the rule that the character-type locale stays unchanged. translate is checked with the English
// catalogues loaded from a directory. Helpers read and patch 32-bit words in host order at the
// header offsets the constants name.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The catalogue sits under <directory>/en/LC_MESSAGES, the layout gettext uses, so the directory
// itself is what useCatalogues is given.
const fs::path shipped = fs::path(NURUBERO_CATALOGUE_DIR) / "en" / "LC_MESSAGES" / "nurubero.mo";

// The shipped catalogue is written in this machine's byte order (little endian on ours).
std::uint32_t wordAt(const std::string& bytes, std::size_t offset) {
    // memcpy avoids a misaligned read; the caller must leave four bytes inside bytes at offset, as
    // nothing checks it.
    std::uint32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, sizeof word);
    return word;
}
void setWord(std::string& bytes, std::size_t offset, std::uint32_t word) {
    std::memcpy(bytes.data() + offset, &word, sizeof word);
}
// Header words: 8 the count, 12 the originals' table, 16 the translations', 20 and 24 the hash
// table.
constexpr std::size_t countAt = 8, originalsAt = 12, translationsAt = 16, hashSizeAt = 20,
                      hashAt = 24;

// A named change to a catalogue copy; the name becomes the test name and is what PrintTo prints.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};
void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

const Damage damages[] = {
    {"wrong_magic", [](std::string& b) { b[0] = 'x'; }},
    {"revision_1", [](std::string& b) { setWord(b, 4, 1); }},
    {"count_past_the_tables", [](std::string& b) { setWord(b, countAt, 0x10000000); }},
    {"original_string_past_the_end",
     [](std::string& b) {
         // Table entries are 8 bytes, a length and then an offset, so +4 is the first original's
         // offset; setting it to the file size starts that string at the very end.
         setWord(b, wordAt(b, originalsAt) + 4, static_cast<std::uint32_t>(b.size()));
     }},
    {"last_translation_without_its_nul",
     [](std::string& b) {
         // The last translation's entry: table start plus 8 per earlier entry, so with 10 entries
         // it is table + 72. One more byte of length makes the string take in its own NUL.
         const std::size_t entry = wordAt(b, translationsAt) + 8 * (wordAt(b, countAt) - 1);
         setWord(b, entry, wordAt(b, entry) + 1);
     }},
    {"middle_translation_longer_than_the_file",
     [](std::string& b) {
         // count / 2 picks a middle entry, for example entry 5 of 10; a length of 0xFFFFFFF0
         // exceeds any file this test reads.
         const std::size_t entry = wordAt(b, translationsAt) + 8 * (wordAt(b, countAt) / 2);
         setWord(b, entry, 0xFFFFFFF0);
     }},
    {"translations_table_past_the_end",
     [](std::string& b) { setWord(b, translationsAt, static_cast<std::uint32_t>(b.size() - 4)); }},
    {"hash_table_past_the_end",
     [](std::string& b) { setWord(b, hashAt, static_cast<std::uint32_t>(b.size())); }},
    {"hash_slot_past_the_entries",
     [](std::string& b) {
         // Zero marks an empty hash slot and the others hold an entry index plus one, so count + 1
         // in the first used slot points one past the last entry.
         for (std::uint32_t slot = 0; slot < wordAt(b, hashSizeAt); ++slot) {
             const std::size_t at = wordAt(b, hashAt) + 4 * slot;
             if (wordAt(b, at) != 0) {
                 setWord(b, at, wordAt(b, countAt) + 1);
                 return;
             }
         }
     }},
};

class DamagedCatalogue : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedCatalogue, IsRefused) {
    std::string bytes = readBytes(shipped);
    // The unchanged copy must pass first, so a refusal comes from the damage alone.
    ASSERT_TRUE(translation::catalogueIntact(bytes));
    GetParam().apply(bytes);
    EXPECT_FALSE(translation::catalogueIntact(bytes));
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedCatalogue, ::testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Catalogue, EveryCutShortCopyIsRefused) {
    const std::string bytes = readBytes(shipped);
    // 28 bytes is the seven-word header, so the cuts include ones inside the tables and strings.
    ASSERT_GT(bytes.size(), 28u);
    // Lengths from 0, the empty copy, up to one byte short of the whole file.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(translation::catalogueIntact(std::string_view(bytes).substr(0, size)))
            << "cut at " << size;
    }
}

TEST(Catalogue, BothByteOrdersAreRead) {
    EXPECT_TRUE(translation::catalogueIntact(readBytes(shipped)));
    // This file holds the same catalogue in the other byte order, so the magic number is read
    // swapped.
    EXPECT_TRUE(translation::catalogueIntact(readBytes(NURUBERO_BIG_ENDIAN_CATALOGUE)));
}

// The message locale the entry chooses, by environment.
struct LocaleCase {
    const char* name;
    Settings environment;
    const char* locale;
};
void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << language_environment::describe(c.environment);
}

// C, POSIX and a locale that is not generated all fall back to C.UTF-8; LC_ALL beats LC_MESSAGES,
// which beats LANG; LANGUAGE alone does not change the locale.
const LocaleCase localeCases[] = {
    {"nothing_set", {}, "C.UTF-8"},
    {"LANG_C", {{"LANG", "C"}}, "C.UTF-8"},
    {"LANG_POSIX", {{"LANG", "POSIX"}}, "C.UTF-8"},
    {"LANG_not_generated", {{"LANG", "xx_YY.UTF-8"}}, "C.UTF-8"},
    {"LANG_en_US", {{"LANG", "en_US.UTF-8"}}, "en_US.UTF-8"},
    {"LC_MESSAGES_over_LANG",
     {{"LC_MESSAGES", "en_GB.UTF-8"}, {"LANG", "ja_JP.UTF-8"}},
     "en_GB.UTF-8"},
    {"LC_ALL_over_everything",
     {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}},
     "ja_JP.UTF-8"},
    {"LANGUAGE_alone_leaves_the_locale", {{"LANGUAGE", "en"}}, "C.UTF-8"},
};

class MessageLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(MessageLocale, FromTheEnvironmentNeverPlainC) {
    const LocaleCase& c = GetParam();
    // Only cases that expect a real locale are skipped; cases expecting C.UTF-8 still run, because
    // an absent locale must lead to C.UTF-8 as well.
    if (const std::string missing = language_environment::missingLocale(c.environment);
        !missing.empty() && std::string(c.locale) != "C.UTF-8") {
        GTEST_SKIP() << "the locale " << missing << " is not generated on this machine";
    }
    const language_environment::Scope scope(c.environment);
    // Querying with nullptr changes nothing; the result is copied because the next setlocale call
    // may overwrite the returned string.
    const char* ctype = std::setlocale(LC_CTYPE, nullptr);
    const std::string ctypeBefore = ctype != nullptr ? ctype : "";
    EXPECT_EQ(translation::chooseMessageLocale(), c.locale);
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), c.locale);
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), ctypeBefore)
        << "the character type is the entry's own";
}

INSTANTIATE_TEST_SUITE_P(Environments, MessageLocale, ::testing::ValuesIn(localeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Translations with the English catalogue in use (from a directory given, restored afterwards).
class Translate : public ::testing::Test {
protected:
    // An empty path takes the catalogues out of use after each test, so each test starts with none
    // in use.
    void TearDown() override { translation::useCatalogues({}); }
    // With only LANGUAGE set, chooseMessageLocale lands on C.UTF-8, as the LANGUAGE_alone case
    // shows, and English comes from LANGUAGE.
    language_environment::Scope english_{{{"LANGUAGE", "en"}}};
};

TEST_F(Translate, ALineAndACaptionOfTheGame) {
    translation::chooseMessageLocale();
    ASSERT_TRUE(translation::useCatalogues(NURUBERO_CATALOGUE_DIR));
    EXPECT_EQ(translation::translate("柱"), "Pillar");
    EXPECT_EQ(translation::translate("何だ、俺を通ろうってのか？\n無理だっての、やめてくれ！"),
              "What, you think you can pass ME?\nNo way, you won't fit! Stop it!");
    EXPECT_EQ(translation::translate("ここにない行"), "ここにない行")
        << "a line without an entry stays";
}

TEST_F(Translate, AnEmptyLineStaysEmpty) {
    translation::chooseMessageLocale();
    ASSERT_TRUE(translation::useCatalogues(NURUBERO_CATALOGUE_DIR));
    EXPECT_EQ(translation::translate(""), "") << "not the catalogue's header";
}

TEST_F(Translate, TheOtherByteOrderTranslatesAlike) {
    // Three parent_path steps climb from the file past <language>/LC_MESSAGES to the directory
    // that holds the languages.
    const fs::path directory =
        fs::path(NURUBERO_BIG_ENDIAN_CATALOGUE).parent_path().parent_path().parent_path();
    translation::chooseMessageLocale();
    ASSERT_TRUE(translation::useCatalogues(directory));
    EXPECT_EQ(translation::translate("私は柱だ。"), "I am a pillar.");
}

TEST_F(Translate, NoCatalogueInUseWithoutADirectory) {
    translation::chooseMessageLocale();
    // With no directory nothing is loaded, so translate hands back its input unchanged.
    EXPECT_FALSE(translation::useCatalogues({}));
    EXPECT_EQ(translation::translate("私は柱だ。"), "私は柱だ。");
}

TEST(CatalogueDirectory, BesideTheRunningExecutable) {
    // canonical resolves the /proc/self/exe link to the test binary, whose own directory must hold
    // "locale".
    EXPECT_EQ(translation::catalogueDirectory(),
              fs::canonical("/proc/self/exe").parent_path() / "locale");
}

}  // namespace
