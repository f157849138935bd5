// Tests of the process stand-ins (module path, working directory) and of Shift_JIS decoding.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// This test's own executable, as the build placed it.
const fs::path ownPath = fs::canonical(TEST_EXECUTABLE);

// The buffer starts as all 'x', so std::string(buffer.data()) only equals the path if the call
// wrote a terminating NUL right after it. A null module handle asks for this executable's own
// path.
TEST(GetModuleFileNameA, WritesTheExecutablePathAndItsLength) {
    std::vector<char> buffer(4096, 'x');
    const std::uint32_t length = platform::GetModuleFileNameA(nullptr, buffer.data(), 4096);
    EXPECT_EQ(std::string(buffer.data()), ownPath.string());
    EXPECT_EQ(length, ownPath.string().size());
}

// Each case gives a buffer size, the text expected before the first NUL, and the return value.
// When the path does not fit, size - 1 bytes and a NUL are written and the size itself comes back:
// size 5 gives four path bytes and 5.
TEST(GetModuleFileNameA, TruncatesToTheBufferAndReturnsItsSize) {
    const std::string path = ownPath.string();
    struct Case {
        std::uint32_t size;
        std::string expected;
        std::uint32_t result;
    };
    const auto length = static_cast<std::uint32_t>(path.size());
    const Case cases[] = {
        {length + 1, path, length},                    // just fits
        {length, path.substr(0, length - 1), length},  // one byte short: the NUL wins
        {5, path.substr(0, 4), 5},
        {1, "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size));
        // Eight spare 'x' bytes past the declared size let the last check catch a write of even
        // one byte beyond it.
        std::vector<char> buffer(c.size + 8, 'x');
        EXPECT_EQ(platform::GetModuleFileNameA(nullptr, buffer.data(), c.size), c.result);
        EXPECT_EQ(std::string(buffer.data()), c.expected);
        EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
    }
}

// A handle other than null and a zero size each return 0, and the untouched 'x' fill shows that
// not even a NUL was written.
TEST(GetModuleFileNameA, FailsWithoutTouchingTheBuffer) {
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    int otherModule = 0;
    EXPECT_EQ(platform::GetModuleFileNameA(&otherModule, buffer, sizeof buffer), 0U);
    EXPECT_EQ(platform::GetModuleFileNameA(nullptr, buffer, 0), 0U);
    EXPECT_EQ(std::string(buffer, sizeof buffer), std::string(sizeof buffer, 'x'));
}

// Each test gets a fresh directory from mkdtemp, which replaces the trailing X's of the pattern in
// place; TearDown first returns to the starting directory so the next test runs where this one
// began.
class SetCurrentDirectoryA : public testing::Test {
protected:
    void SetUp() override {
        start_ = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "nurubero-cwd-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override {
        fs::current_path(start_);
        fs::remove_all(directory_);
    }

    fs::path start_;
    fs::path directory_;
};

TEST_F(SetCurrentDirectoryA, EntersAnExistingDirectory) {
    EXPECT_TRUE(platform::SetCurrentDirectoryA(directory_.c_str()));
    // The expected path goes through canonical because the temporary path may pass through a
    // symbolic link, which current_path reports resolved.
    EXPECT_EQ(fs::current_path(), fs::canonical(directory_));
}

// A missing path, a regular file, an empty string and null must each fail and leave the working
// directory exactly where SetUp found it.
TEST_F(SetCurrentDirectoryA, ReportsFailureAndStaysWhereItWas) {
    const fs::path file = directory_ / "file";
    // Opening for writing and closing at once leaves an empty regular file, a path that exists but
    // is not a directory.
    std::fclose(std::fopen(file.c_str(), "w"));
    const std::string missing = (directory_ / "missing").string();
    for (const char* path :
         {missing.c_str(), file.c_str(), "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(path != nullptr ? path : "null");
        EXPECT_FALSE(platform::SetCurrentDirectoryA(path));
        EXPECT_EQ(fs::current_path(), start_);
    }
}

// Cases cover empty and plain ASCII input, backslash and tilde kept as ASCII, and malformed input.
// An unusable byte or a lead byte cut short becomes one U+FFFD, and the byte after it is read
// afresh.
TEST(SjisToUtf8, DecodesCodePage932) {
    struct Case {
        const char* name;
        std::string sjis;
        std::string utf8;
    };
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII with a line feed", "Exception: failed bgm\n", "Exception: failed bgm\n"},
        {"backslash and tilde stay ASCII", "\\~", "\\~"},
        {"katakana", "\x83\x6b\x83\x8b\x83\x78\x83\x8d", "ヌルベロ"},
        {"kanji and a line feed", "\x88\xea\x8d\x73\x96\xda\n\x93\xf1\x8d\x73\x96\xda",
         "一行目\n二行目"},
        {"half-width katakana", "\xb1", "ｱ"},
        {"code page 932 extension", "\x87\x40", "①"},
        {"full-width backslash", "\x81\x5f", "＼"},
        {"invalid byte",
         "a\xff"
         "b",
         "a\uFFFDb"},
        {"lead byte without its trail byte", "\x92\x8c\x83", "柱\uFFFD"},
        {"lead byte before a space", "\x83 x", "\uFFFD x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::sjisToUtf8(c.sjis), c.utf8);
    }
}

// 20000 input bytes, so any fixed-size buffer inside the decoder must be refilled many times
// without losing or splitting a character.
TEST(SjisToUtf8, DecodesLongText) {
    // Far longer than any internal buffer: 10000 times "柱".
    std::string sjis;
    std::string utf8;
    for (int i = 0; i < 10000; ++i) {
        sjis += "\x92\x8c";
        utf8 += "柱";
    }
    EXPECT_EQ(platform::sjisToUtf8(sjis), utf8);
}

}  // namespace
