// The player's language: the message locale, the game's catalogues and the translation of a line.
//
// The game's lines are written in Japanese, and those texts are the keys of the catalogues
// (po/<language>.po, compiled to <language>/LC_MESSAGES/nurubero.mo). A line with no translation,
// in a language with no catalogue, or from a catalogue that cannot be read, is said as written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace translation {

// The text domain: the catalogues' file name without ".mo".
inline constexpr const char* domain = "nurubero";

// Sets the process's message locale from the environment (LC_ALL, LC_MESSAGES, LANG, the usual
// way). Where that leaves the plain C locale (no variable set, "C" or "POSIX", or a locale this
// machine has not generated), takes C.UTF-8 instead: the C library ignores LANGUAGE under the
// plain C locale, and C.UTF-8, which has no catalogue either, lets LANGUAGE choose. The other
// locale categories are left alone. Returns the message locale in force.
std::string chooseMessageLocale();

// The catalogue directory: "locale" beside the running executable, wherever it was started from;
// empty when the executable's path cannot be had.
std::filesystem::path catalogueDirectory();

// Takes the game's catalogues from directory (<directory>/<language>/LC_MESSAGES/nurubero.mo),
// their translations handed over in UTF-8 whatever the character type of the locale. The C
// library trusts a catalogue's offsets, so every catalogue there is checked first
// (catalogueIntact): when one cannot be read or is damaged, or directory is empty, no catalogue is
// used at all and the game says its lines as written. Returns whether the catalogues are in use.
bool useCatalogues(const std::filesystem::path& directory);

// Whether bytes hold a whole compiled catalogue (the GNU .mo format, revision 0, either byte
// order): its tables and every string they point to lie inside it, each string NUL-terminated,
// and every hash slot names an entry of the tables.
bool catalogueIntact(std::string_view bytes);

// line in the message locale's language (or in the languages LANGUAGE lists): its translation
// from the game's catalogues, or line itself where there is none or no catalogue is in use.
// UTF-8 in and out; an empty line stays empty.
std::string translate(std::string_view line);

}  // namespace translation
