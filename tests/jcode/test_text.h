// Test helpers for byte strings: building them, printing them, UTF-8 encoding, and iconv.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace jcode_test {

inline std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (const int value : values) text.push_back(static_cast<char>(value));
    return text;
}

// "E3 81 82 ", or "(none)" for an empty string: readable in failure messages.
inline std::string hex(std::string_view text) {
    std::string out;
    char buffer[4];
    for (const char byte : text) {
        std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(byte));
        out += buffer;
    }
    return out.empty() ? "(none)" : out;
}

// The UTF-8 form of a code from 0 to 0xFFFF.
inline std::string utf8Of(std::int32_t code) {
    if (code < 0x80) return bytes({code});
    if (code < 0x800) return bytes({0xC0 | (code >> 6), 0x80 | (code & 0x3F)});
    return bytes({0xE0 | (code >> 12), 0x80 | ((code >> 6) & 0x3F), 0x80 | (code & 0x3F)});
}

// One conversion of the C library's iconv, as an independent reference. Not copyable.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
        }
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // The converted text; nullopt when the input holds a sequence that the source encoding does
    // not define, or a character the target cannot represent.
    std::optional<std::string> operator()(std::string_view text) const {
        std::string input(text);
        std::vector<char> output(4 * text.size() + 16);
        char* in = input.data();
        std::size_t inLeft = input.size();
        char* out = output.data();
        std::size_t outLeft = output.size();
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        const std::size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
        if (result != 0 || inLeft != 0) return std::nullopt;
        return std::string(output.data(), out);
    }

private:
    iconv_t cd_;
};

}  // namespace jcode_test
