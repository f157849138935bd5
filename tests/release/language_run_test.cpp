// The shipped program finds its catalogues beside itself and speaks the environment's language,
// headless: the boxes on standard error.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "damaged_data.h"
#include "harness.h"
#include "po_file.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The prologue as the headless box writes it, "[caption] text", with each text and caption
// passed through translate.
template <typename Translate>
Lines prologue(Translate translate) {
    Lines lines;
    for (const expected::Said& said : expected::prologue) {
        lines.push_back("[" + translate(std::string(said.caption)) + "] " +
                        translate(std::string(said.text)));
    }
    return lines;
}
const Lines japanesePrologue = prologue([](const std::string& s) { return s; });
const Lines englishPrologue = prologue([](const std::string& s) {
    static const std::map<std::string, std::string> catalogue =
        po_file::read(fs::path(NURUBERO_PO_DIR) / "en.po");
    return catalogue.at(s);
});

Lines boxesIn(const std::string& errors) {
    Lines boxes;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with('[')) boxes.push_back(line);
    }
    return boxes;
}

// Runs program from an unrelated directory with language, until the last of the expected boxes.
// A box that differs from the one expected at its place ends the run at once: the rest cannot
// come right.
program_run::Outcome runIn(const fs::path& program, const std::string& language,
                           const Lines& expected) {
    const harness::ScratchDirectory elsewhere;
    program_run::Launch launch;
    launch.program = program.string();
    launch.startDirectory = elsewhere.path();
    launch.environment = {{"LANGUAGE", language}};
    launch.quitAfter = expected.back() + "\n";
    launch.hopeless = [&expected](const std::string& errorLines) {
        const Lines boxes = boxesIn(errorLines);
        return boxes.size() > expected.size() ||
               !std::equal(boxes.begin(), boxes.end(), expected.begin());
    };
    return program_run::runProgram(launch);
}

void expectPrologue(const program_run::Outcome& outcome, const Lines& expected) {
    EXPECT_TRUE(outcome.askedToQuit && outcome.exited && outcome.exitCode == 0)
        << program_run::describe(outcome);
    EXPECT_EQ(boxesIn(outcome.errors), expected) << outcome.errors;
}

TEST(Language, TheBuiltProgramSpeaksEnglishFromAnyDirectory) {
    expectPrologue(runIn(NURUBERO_PROGRAM, "en", englishPrologue), englishPrologue);
}

TEST(Language, TheBuiltProgramSpeaksJapaneseWhenAsked) {
    expectPrologue(runIn(NURUBERO_PROGRAM, "ja", japanesePrologue), japanesePrologue);
}

// A copy of the program with its data and catalogues, one catalogue then cut short: the C
// library would show whatever it finds past the end; the program says its own lines instead.
TEST(Language, ACopyWithADamagedCatalogueSaysItsOwnLines) {
    const harness::ScratchDirectory home;
    fs::copy_file(NURUBERO_PROGRAM, home.path() / "nurubero");
    release::assembleData(home.path());
    fs::copy(NURUBERO_CATALOGUE_DIR, home.path() / "locale", fs::copy_options::recursive);
    expectPrologue(runIn(home.path() / "nurubero", "en", englishPrologue), englishPrologue);

    const fs::path mo = home.path() / "locale/en/LC_MESSAGES/nurubero.mo";
    const auto size = fs::file_size(mo);
    fs::resize_file(mo, size - size / 3);
    expectPrologue(runIn(home.path() / "nurubero", "en", japanesePrologue), japanesePrologue);
}

}  // namespace
