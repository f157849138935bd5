// Seeded random byte strings through every conversion: bounds of each stage and no read or write
// outside the buffers (run under AddressSanitizer, where inputs sit in exactly sized storage).
#include "jcode/jcode.h"
#include "jcode/stage_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Bytes that steer the decoder into each of its branches, mixed with uniformly random ones.
constexpr std::uint8_t telling[] = {0x00, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x8E,
                                    0x8F, 0xA1, 0xA4, 0xBF, 0xC0, 0xC2, 0xDF,
                                    0xE0, 0xE3, 0xED, 0xEF, 0xF0, 0xFE, 0xFF};

// Lengths run from 0 to 48. About half the bytes come from the telling list. Zero bytes are
// allowed in roughly one string in five.
std::vector<char> randomBytes(std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> length(0, 48);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> tellingIndex(0, std::size(telling) - 1);
    std::bernoulli_distribution pickTelling(0.5);
    std::bernoulli_distribution allowZero(0.2);
    const bool zeros = allowZero(random);
    std::vector<char> text(length(random));
    for (char& byte : text) {
        do {
            byte = static_cast<char>(pickTelling(random) ? telling[tellingIndex(random)]
                                                         : anyByte(random));
        } while (byte == 0 && !zeros);
    }
    return text;
}

std::string_view beforeZero(std::string_view text) { return text.substr(0, text.find('\0')); }

TEST(RandomBytes, EveryStageStaysInsideItsBounds) {
    // A fixed seed makes each failing round repeatable by its number.
    std::mt19937 random(20240611);
    for (int round = 0; round < 20000; ++round) {
        const std::vector<char> bytes = randomBytes(random);
        const std::string_view text(bytes.data(), bytes.size());
        SCOPED_TRACE(::testing::Message() << "round " << round);

        // The input vector and each output buffer are exactly as large as needed, so any access
        // past them is reported by AddressSanitizer.
        std::vector<char> ucs(2 * text.size());
        const std::size_t ucsLength = jcode::utf8_to_ucs(text, ucs);
        ASSERT_LE(ucsLength, ucs.size());
        // The UCS stage must write only whole two-byte codes.
        ASSERT_EQ(ucsLength % 2, 0u);

        std::vector<char> eucBuffer(2 * text.size());
        const std::size_t eucLength =
            jcode::ucs_to_euc(std::span<const char>(ucs.data(), ucsLength), eucBuffer);
        const std::string euc = jcode::utf8_to_euc(text);
        // The two-stage path through UCS must match utf8_to_euc byte for byte.
        ASSERT_EQ(euc, std::string_view(eucBuffer.data(), eucLength));
        ASSERT_LE(euc.size(), 2 * text.size());
        ASSERT_EQ(euc.find('\0'), std::string::npos);

        const std::string sjis = jcode::utf8_to_sjis(text);
        ASSERT_EQ(sjis, jcode::euc_to_sjis(euc));
        ASSERT_LE(sjis.size(), euc.size());
        // Cutting the text at its first zero must not change the result.
        ASSERT_EQ(sjis, jcode::utf8_to_sjis(beforeZero(text)));

        const std::string fromRawEuc = jcode::euc_to_sjis(text);
        // The random text read as EUC-JP must shrink or keep its length up to its first zero.
        ASSERT_LE(fromRawEuc.size(), beforeZero(text).size());
    }
}

}  // namespace
