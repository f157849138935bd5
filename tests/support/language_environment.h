// Sets the language variables and the message locale for one test, and puts back what was there
// before.
#pragma once

#include <locale.h>
#include <stdlib.h>

#include <array>
#include <clocale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace language_environment {

// The variables that choose the language of messages, in the C library's order of precedence.
inline constexpr std::array<const char*, 4> variables = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                         "LANG"};

using Settings = std::vector<std::pair<std::string, std::string>>;

// While it lives, exactly the given language variables are set (all others of `variables`
// removed); on destruction the variables and the process's message locale are as they were.
class Scope {
public:
    explicit Scope(const Settings& settings) {
        for (const char* name : variables) {
            const char* value = getenv(name);
            saved_.emplace_back(
                name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : settings) setenv(name.c_str(), value.c_str(), 1);
        const char* locale = std::setlocale(LC_MESSAGES, nullptr);
        savedLocale_ = locale != nullptr ? locale : "C";
    }
    ~Scope() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::setlocale(LC_MESSAGES, savedLocale_.c_str());
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    std::string savedLocale_;
};

// The first locale the settings name (in LC_ALL, LC_MESSAGES or LANG) that this machine has not
// generated, or "" when there is none: a test of it cannot run here (scripts/install-deps
// generates the ones the tests use).
inline std::string missingLocale(const Settings& settings) {
    for (const auto& [name, value] : settings) {
        if (name == "LANGUAGE") continue;
        const locale_t locale = newlocale(LC_MESSAGES_MASK, value.c_str(), locale_t{});
        if (locale == locale_t{}) return value;
        freelocale(locale);
    }
    return {};
}

// "LANGUAGE=en LANG=en_US.UTF-8", or "no language variable", for test names and messages.
inline std::string describe(const Settings& settings) {
    if (settings.empty()) return "no language variable";
    std::string out;
    for (const auto& [name, value] : settings) out += (out.empty() ? "" : " ") + name + "=" + value;
    return out;
}

}  // namespace language_environment
