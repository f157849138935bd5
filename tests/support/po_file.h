// Reads a translator's catalogue (a .po file) into its messages, for tests that expect the
// translated lines.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace po_file {

// The C escapes a catalogue's strings use.
inline std::string unescape(const std::string& quoted) {
    std::string out;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] != '\\' || i + 1 == quoted.size()) {
            out += quoted[i];
            continue;
        }
        switch (const char next = quoted[++i]) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            default:
                out += next;  // \" and \\ stand for themselves
        }
    }
    return out;
}

// msgid -> msgstr of every entry of the file at path, the header (empty msgid) and entries with an
// empty msgstr left out. Comments and flags are skipped; plural forms and contexts, which the
// game's catalogues do not use, are refused.
inline std::map<std::string, std::string> read(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::map<std::string, std::string> messages;
    std::string msgid;
    std::string msgstr;
    std::string* current = nullptr;
    const auto finish = [&] {
        if (!msgid.empty() && !msgstr.empty()) messages[msgid] = msgstr;
        msgid.clear();
        msgstr.clear();
        current = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("msgid_plural") || line.starts_with("msgctxt") ||
            line.starts_with("msgstr[")) {
            throw std::runtime_error(path.string() +
                                     ": plural forms and contexts are not read here");
        }
        std::string rest;
        if (line.starts_with("msgid ")) {
            finish();
            current = &msgid;
            rest = line.substr(6);
        } else if (line.starts_with("msgstr ")) {
            current = &msgstr;
            rest = line.substr(7);
        } else if (line.starts_with('"') && current != nullptr) {
            rest = line;
        } else {
            continue;  // comments, flags, blank lines
        }
        if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') {
            throw std::runtime_error(path.string() + ": not a quoted string: " + line);
        }
        *current += unescape(rest.substr(1, rest.size() - 2));
    }
    finish();
    return messages;
}

}  // namespace po_file
