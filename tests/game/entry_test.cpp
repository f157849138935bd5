// The program entry: argument list, executable directory, the last-resort error box and the exit
// code.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "boot/boot.h"
#include "harness.h"
#include "program_run.h"
#include "zanpo/vars/vars.h"

namespace {

namespace fs = std::filesystem;
using Box = dialog_recorder::Box;
using Words = std::vector<std::string>;

struct CommandLineCase {
    const char* name;
    const char* commandLine;
    Words words;
};
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

const CommandLineCase commandLineCases[] = {
    {"empty", "", {}},
    {"only_white_space", " \t\v\f\r\n ", {}},
    {"runs_of_spaces", "-x     foo", {"-x", "foo"}},
    {"leading_and_trailing", "  -x foo  ", {"-x", "foo"}},
    {"every_separator", "a\tb\vc\fd\re\nf g", {"a", "b", "c", "d", "e", "f", "g"}},
    {"quotes_are_plain", "\"two words\" x", {"\"two", "words\"", "x"}},
    {"utf8_words", "ヌル　ベロ 柱", {"ヌル　ベロ", "柱"}},  // an ideographic space is no separator
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, ExecutablePathThenTheWords) {
    const CommandLineCase& c = GetParam();
    Words expected{"/opt/games/nurubero/nurubero"};
    expected.insert(expected.end(), c.words.begin(), c.words.end());
    EXPECT_EQ(boot::argumentList("/opt/games/nurubero/nurubero", c.commandLine), expected);
    EXPECT_EQ(boot::splitCommandLine(c.commandLine), c.words);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(commandLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Entry, DirectoryOfTheExecutable) {
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/games/nurubero/nurubero", "/opt/games/nurubero"},
        {"/home/a b/x.y/nurubero", "/home/a b/x.y"},
        {"/nurubero", "/"},
        {"nurubero", ""},
    };
    for (const auto& [path, directory] : cases)
        EXPECT_EQ(boot::directoryOf(path), directory) << path;
}

struct FailureCase {
    const char* name;
    const char* message;
    const char* text;
};
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureBox : public ::testing::TestWithParam<FailureCase> {
protected:
    void TearDown() override { zanpo::vars::windowHandle = 0; }
};

TEST_P(FailureBox, ExceptionBoxOwnedByTheWindow) {
    const FailureCase& c = GetParam();
    dialog_recorder::clear();
    zanpo::vars::windowHandle = 0x2a00007;
    EXPECT_EQ(boot::reportFailure(c.message), -1);
    EXPECT_EQ(dialog_recorder::boxes(), (std::vector<Box>{{0x2a00007, c.text, "Error", 0x30}}));
    EXPECT_TRUE(dialog_recorder::beeps().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, FailureBox,
    ::testing::Values(FailureCase{"qvmap", "failed qvmap", "Exception: failed qvmap"},
                      FailureCase{"tile", "failed load tile data/images/Merva071009-1.png",
                                  "Exception: failed load tile data/images/Merva071009-1.png"},
                      // Converted to Shift_JIS: raw UTF-8 would not decode back to the same text.
                      FailureCase{"japanese", "画像「タイル」が読めません",
                                  "Exception: 画像「タイル」が読めません"}),
    [](const auto& info) { return std::string(info.param.name); });

// WinMain runs the real game, which fails for want of data and leaves the media libraries running.
class WinMain : public ::testing::Test {
protected:
    void TearDown() override { harness::stopMedia(); }
};

TEST_F(WinMain, RunsFromTheExecutablesDirectoryAndReportsTheFailure) {
    // The test program's own directory holds no data/, so the game stops at its music.
    const test_support::ScopedWorkingDirectory start(fs::temp_directory_path());
    dialog_recorder::clear();
    EXPECT_EQ(boot::WinMain(nullptr, nullptr, "-x  foo", 10), -1);
    EXPECT_EQ(fs::current_path(), fs::canonical("/proc/self/exe").parent_path());
    EXPECT_EQ(dialog_recorder::boxes(),
              (std::vector<Box>{{0, "Exception: failed bgm", "Error", 0x30}}));
}

TEST_F(WinMain, TakesANullCommandLine) {
    const test_support::ScopedWorkingDirectory start(fs::current_path());  // WinMain enters another
    dialog_recorder::clear();
    EXPECT_EQ(boot::WinMain(nullptr, nullptr, nullptr, 0), -1);
    ASSERT_EQ(dialog_recorder::boxes().size(), 1u);
}

TEST_F(WinMain, AFailureOfTheStandardLibraryGetsTheBoxToo) {
    // Out of memory inside the game: not the game's own error type, and still the box and -1.
    const test_support::ScopedWorkingDirectory start(fs::current_path());  // WinMain enters another
    dialog_recorder::clear();
    harness::failNextMusicWith(std::make_exception_ptr(std::bad_alloc()));
    EXPECT_EQ(boot::WinMain(nullptr, nullptr, "", 0), -1);
    const std::string text = std::string("Exception: ") + std::bad_alloc().what();
    EXPECT_EQ(dialog_recorder::boxes(), (std::vector<Box>{{0, text, "Error", 0x30}}));
}

// The shipped program, copied beside a data directory that lacks something and started from
// elsewhere without a display: its box becomes a line on standard error.
struct ProgramCase {
    const char* name;
    std::vector<const char*> dataParts;
    const char* errorLine;
};
void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class Program : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(Program, FailsWithExitStatus255AndTheBox) {
    const ProgramCase& c = GetParam();
    const harness::ScratchDirectory home;
    const harness::ScratchDirectory elsewhere;
    // A copy, not a link: the executable's path is the file's real one.
    fs::copy_file(NURUBERO_PROGRAM, home.path() / "nurubero");
    fs::create_directories(home.path() / "data");
    for (const char* part : c.dataParts) {
        fs::create_directory_symlink(harness::dataDirectory() / part, home.path() / "data" / part);
    }
    program_run::Launch launch;
    launch.program = (home.path() / "nurubero").string();
    launch.arguments = {"-x", "foo"};
    launch.startDirectory = elsewhere.path();
    const program_run::Outcome outcome = program_run::runProgram(launch);
    EXPECT_TRUE(outcome.exited && outcome.exitCode == 255) << program_run::describe(outcome);
    EXPECT_NE(outcome.errors.find(c.errorLine), std::string::npos) << outcome.errors;
}

INSTANTIATE_TEST_SUITE_P(
    DataDirectories, Program,
    ::testing::Values(ProgramCase{"no_music", {"images"}, "[Error] Exception: failed bgm\n"},
                      ProgramCase{
                          "no_tile_sheets",
                          {"sounds"},
                          "[Error] Exception: failed load tile data/images/Merva071006-1.png\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
