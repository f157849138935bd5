// The shipped program on broken data files and in odd surroundings, headless: its box on standard
// error and its exit status.
#include <gtest/gtest.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <SDL/SDL_image.h>

#include "damaged_data.h"
#include "empty_pictures.h"
#include "harness.h"
#include "merva_image2/merva_image2.h"
#include "program_run.h"
#include "zanpo/image/image.h"

namespace {

namespace fs = std::filesystem;
using release::Damage;

using Lines = std::vector<std::string>;

// The program's three prologue boxes, as the headless box writes them: "[caption] text".
const Lines prologue = [] {
    Lines lines;
    for (const expected::Said& said : expected::prologue) {
        lines.push_back("[" + std::string(said.caption) + "] " + std::string(said.text));
    }
    return lines;
}();
const std::string lastPrologueLine = prologue.back() + "\n";

// The boxes among the lines on standard error; the libraries add remarks of their own there
// ("libpng error: ...", the disk audio writer's greeting), which never start with '['.
Lines boxesIn(const std::string& errors) {
    Lines boxes;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('[')) boxes.push_back(line);
    }
    return boxes;
}

constexpr const auto& sheetFiles = merva_image2::sheetFileNames;

// A copy of the program beside a data directory: the program reads data/ beside its real file.
void placeProgram(const fs::path& home) {
    fs::create_directories(home);
    fs::copy_file(NURUBERO_PROGRAM, home / "nurubero");
}

// Runs the program at home/nurubero from a separate directory, asking it to quit once the
// prologue has been shown (a program that fails never gets that far).
program_run::Outcome runFrom(const fs::path& home, program_run::Launch launch = {}) {
    const harness::ScratchDirectory elsewhere;
    launch.program = (home / "nurubero").string();
    launch.startDirectory = elsewhere.path();
    launch.quitAfter = lastPrologueLine;
    return program_run::runProgram(launch);
}

// Started and then closed by the window's close request: exit status 0.
void expectPlayedAndClosed(const program_run::Outcome& outcome) {
    EXPECT_FALSE(outcome.hung);
    EXPECT_TRUE(outcome.askedToQuit) << program_run::describe(outcome);
    EXPECT_TRUE(outcome.exited && outcome.exitCode == 0) << program_run::describe(outcome);
    EXPECT_EQ(boxesIn(outcome.errors), prologue) << outcome.errors;
}

// Failed at start: the error box on standard error and WinMain's -1, seen as exit status 255.
void expectFailure(const program_run::Outcome& outcome, const std::string& message) {
    EXPECT_FALSE(outcome.askedToQuit) << program_run::describe(outcome);
    EXPECT_TRUE(outcome.exited && outcome.exitCode == 255) << program_run::describe(outcome);
    EXPECT_EQ(boxesIn(outcome.errors), Lines{"[Error] Exception: " + message}) << outcome.errors;
}

// Every way a tile sheet can be unloadable, for each of the four sheets: the box names it.
class UnloadableSheet : public ::testing::TestWithParam<std::tuple<int, Damage>> {};

TEST_P(UnloadableSheet, FailsNamingTheSheet) {
    const auto [sheet, damage] = GetParam();
    const harness::ScratchDirectory home;
    const fs::path relative = fs::path("images") / sheetFiles[static_cast<std::size_t>(sheet)];
    placeProgram(home.path());
    release::assembleData(home.path(), relative,
                          release::damagedContent(harness::dataDirectory() / relative, damage));
    // The later sheets are missing too: loading stops at the first sheet that fails.
    for (std::size_t later = static_cast<std::size_t>(sheet) + 1; later < sheetFiles.size();
         ++later) {
        fs::remove(home.path() / "data/images" / sheetFiles[later]);
    }
    expectFailure(runFrom(home.path()), "failed load tile data/" + relative.string());
}

INSTANTIATE_TEST_SUITE_P(Sheets, UnloadableSheet,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::Values(Damage::missing, Damage::empty,
                                                              Damage::truncated, Damage::notAnImage,
                                                              Damage::zeroPng, Damage::zeroBmp)),
                         [](const auto& info) {
                             return "sheet" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::string(release::nameOf(std::get<1>(info.param)));
                         });

// A sheet whose file decodes to a picture without pixels, in any format the image library
// recognises by content whatever the file is called: the game's own check refuses it, since the
// library hands it over (checked first, so that each case reaches that check).
class EmptyPictureSheet : public ::testing::TestWithParam<std::tuple<int, release::EmptyPicture>> {
};

TEST_P(EmptyPictureSheet, FailsNamingTheSheet) {
    const auto& [sheet, picture] = GetParam();
    const harness::ScratchDirectory home;
    const fs::path relative = fs::path("images") / sheetFiles[static_cast<std::size_t>(sheet)];
    placeProgram(home.path());
    release::assembleData(home.path(), relative, picture.content);

    const zanpo::image::UniqueSurface decoded{IMG_Load((home.path() / "data" / relative).c_str())};
    ASSERT_TRUE(decoded) << "the library refuses the file itself: " << IMG_GetError();
    ASSERT_EQ(decoded->w, picture.width);
    ASSERT_EQ(decoded->h, picture.height);

    expectFailure(runFrom(home.path()), "failed load tile data/" + relative.string());
}

INSTANTIATE_TEST_SUITE_P(Sheets, EmptyPictureSheet,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::ValuesIn(release::emptyPictures())),
                         [](const auto& info) {
                             return "sheet" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A GIF without pixels would crash the image library itself: the game refuses it unread.
class GifWithoutPixelsSheet
    : public ::testing::TestWithParam<std::tuple<int, release::EmptyPicture>> {};

TEST_P(GifWithoutPixelsSheet, FailsNamingTheSheet) {
    const auto& [sheet, picture] = GetParam();
    const harness::ScratchDirectory home;
    const fs::path relative = fs::path("images") / sheetFiles[static_cast<std::size_t>(sheet)];
    placeProgram(home.path());
    release::assembleData(home.path(), relative, picture.content);
    expectFailure(runFrom(home.path()), "failed load tile data/" + relative.string());
}

INSTANTIATE_TEST_SUITE_P(Sheets, GifWithoutPixelsSheet,
                         ::testing::Combine(::testing::Range(0, 4),
                                            ::testing::ValuesIn(release::gifsWithoutPixels())),
                         [](const auto& info) {
                             return "sheet" + std::to_string(std::get<0>(info.param)) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The walk to a GIF's first picture: only a picture without columns or rows is refused.
TEST(GifWithoutPixels, FindsTheFirstPictureBehindTheBlocksBeforeIt) {
    const auto bytes = [](const std::string& content) {
        return std::vector<std::uint8_t>(content.begin(), content.end());
    };
    const struct {
        const char* what;
        std::string content;
        bool refused;
    } cases[] = {
        {"a whole GIF", release::gifFile(4, 4, false), false},
        {"a whole GIF after a comment", release::gifFile(4, 4, true), false},
        {"no columns", release::gifFile(0, 4, false), true},
        {"no rows after a comment", release::gifFile(4, 0, true), true},
        {"cut short in the descriptor", release::gifFile(0, 4, false).substr(0, 22), false},
        {"not a GIF", "\x89PNG\r\n\x1A\n", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(merva_image2::gifWithoutPixels(bytes(c.content)), c.refused) << c.what;
    }
}

// With an audio device open (SDL's disk writer into /dev/null), music that cannot be played is
// "failed bgm"; the tile sheets are then never read.
class UnplayableMusic : public ::testing::TestWithParam<Damage> {};

TEST_P(UnplayableMusic, FailsWithTheAudioDeviceOpen) {
    const harness::ScratchDirectory home;
    placeProgram(home.path());
    release::assembleData(
        home.path(), "sounds/soleno439b1-4.ogg",
        release::damagedContent(harness::dataDirectory() / "sounds/soleno439b1-4.ogg", GetParam()));
    fs::remove(home.path() / "data/images" / sheetFiles[0]);
    program_run::Launch launch;
    launch.environment = {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}};
    const program_run::Outcome outcome = runFrom(home.path(), launch);
    EXPECT_TRUE(outcome.exited && outcome.exitCode == 255) << program_run::describe(outcome);
    EXPECT_NE(outcome.errors.find("Writing to file [/dev/null]"), std::string::npos)
        << "the disk writer did not open: " << outcome.errors;
    EXPECT_EQ(boxesIn(outcome.errors), Lines{"[Error] Exception: failed bgm"}) << outcome.errors;
}

INSTANTIATE_TEST_SUITE_P(Music, UnplayableMusic,
                         ::testing::Values(Damage::missing, Damage::empty, Damage::notAnImage),
                         [](const auto& info) { return std::string(release::nameOf(info.param)); });

// Command lines the game does not use but must take: any length, quotes, any white space.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
};
void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

std::vector<CommandLineCase> commandLineCases() {
    return {
        {"none", {}},
        // Close to the kernel's limit for one argument (128 KiB).
        {"one_argument_of_120000_bytes", {std::string(120000, 'x')}},
        {"twenty_thousand_arguments", std::vector<std::string>(20000, "-v")},
        {"quotes", {"\"two words\"", "'single'", "\"", "\\\"escaped\\\"", "\"unbalanced"}},
        {"odd_white_space", {"", " ", "\t", "a\tb", "\n", "\v\f\r", "  lead", "trail  "}},
        {"not_utf8", {"\xff\xfe", "\x83\x6e\x83\x8b", "\xe3\x81"}},
    };
}

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, StartsAndEndsNormally) {
    const harness::ScratchDirectory home;
    placeProgram(home.path());
    release::assembleData(home.path());
    program_run::Launch launch;
    launch.arguments = GetParam().arguments;
    expectPlayedAndClosed(runFrom(home.path(), launch));
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine, ::testing::ValuesIn(commandLineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Environments whose locale is not UTF-8: the boxes still carry the same Japanese text.
struct LocaleCase {
    const char* name;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
};
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

const LocaleCase localeCases[] = {
    {"C", {{"LC_ALL", "C"}, {"LANG", "C"}}},
    {"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", std::nullopt}}},
    {"shift_jis_requested", {{"LC_ALL", std::nullopt}, {"LANG", "ja_JP.SJIS"}}},
    {"euc_jp_requested", {{"LC_ALL", "ja_JP.eucJP"}, {"LANG", "ja_JP.eucJP"}}},
    {"nothing_set", {{"LC_ALL", std::nullopt}, {"LANG", std::nullopt}, {"LC_CTYPE", std::nullopt}}},
};

class Locale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, BoxesStayJapanese) {
    const harness::ScratchDirectory home;
    placeProgram(home.path());
    release::assembleData(home.path());
    program_run::Launch launch;
    launch.environment = GetParam().environment;
    expectPlayedAndClosed(runFrom(home.path(), launch));
}

INSTANTIATE_TEST_SUITE_P(Environments, Locale, ::testing::ValuesIn(localeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A directory whose absolute path is longer than the kernel will report (4096 bytes): the
// program cannot learn its own directory, so it cannot enter it, and goes on from the directory
// it was started in.
class DeepDirectory {
public:
    DeepDirectory() {
        int parent = open(scratch_.path().c_str(), O_RDONLY | O_DIRECTORY);
        const std::string name(100, 'd');
        for (int level = 0; level < 45; ++level) {
            if (parent < 0 || mkdirat(parent, name.c_str(), 0700) != 0) break;
            const int child = openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY);
            close(parent);
            parent = child;
        }
        fd_ = parent;
    }
    ~DeepDirectory() {
        if (fd_ >= 0) close(fd_);
        // std::filesystem::remove_all gives up on paths this long; rm works level by level.
        program_run::Launch remove;
        remove.program = "/bin/rm";
        remove.arguments = {"-rf", scratch_.path().string()};
        remove.startDirectory = "/";
        program_run::runProgram(remove);
    }
    DeepDirectory(const DeepDirectory&) = delete;
    DeepDirectory& operator=(const DeepDirectory&) = delete;

    // An open descriptor of the innermost directory, or -1.
    int fd() const { return fd_; }
    // A short path to it, valid in this process and its children.
    std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    harness::ScratchDirectory scratch_;
    int fd_ = -1;
};

void copyProgramInto(int directory) {
    const int source = open(NURUBERO_PROGRAM, O_RDONLY);
    const int target = openat(directory, "nurubero", O_WRONLY | O_CREAT | O_TRUNC, 0755);
    struct stat info {};
    ASSERT_TRUE(source >= 0 && target >= 0 && fstat(source, &info) == 0);
    off_t offset = 0;
    while (offset < info.st_size) {
        if (sendfile(target, source, &offset, static_cast<std::size_t>(info.st_size - offset)) <= 0)
            break;
    }
    close(source);
    close(target);
    ASSERT_EQ(offset, info.st_size);
}

TEST(WorkingDirectory, WhereTheProgramsDirectoryCannotBeEnteredDataComesFromTheStartDirectory) {
    const DeepDirectory deep;
    ASSERT_GE(deep.fd(), 0);
    copyProgramInto(deep.fd());
    char real[8192] = {};
    errno = 0;
    ASSERT_LT(readlink(deep.path().c_str(), real, sizeof real), 0)
        << "the path is reportable: " << real;
    ASSERT_EQ(errno, ENAMETOOLONG);

    // No data beside the program; all of it in the start directory.
    const harness::ScratchDirectory start;
    release::assembleData(start.path());
    program_run::Launch launch;
    launch.program = deep.path() + "/nurubero";
    launch.startDirectory = start.path();
    launch.quitAfter = lastPrologueLine;
    expectPlayedAndClosed(program_run::runProgram(launch));
}

}  // namespace
