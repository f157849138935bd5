// The --scale option and the fullscreen keys, as tables of what the player types.
#include <SDL/SDL_keysym.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/options.h"

namespace {

using zanpo::scale::Size;

// The picture size handed to chooseScale in every case.
constexpr Size picture{320, 240};
constexpr Size fullHd{1920, 1080};

struct ScaleCase {
    std::vector<std::string> words;  // after the program's path
    // The desktop size, or none when it is unknown; with no usable --scale, 1920 x 1080 gives 2,
    // 3840 x 2160 gives 4 and no desktop gives 1.
    std::optional<Size> desktop;
    int scale;
    // Set only where a complaint is wanted; a bad value still yields the scale the desktop alone
    // would give.
    std::optional<std::string> badValue;  // the value a complaint must name
};

TEST(Options, ScaleFromTheCommandLineOrTheDesktop) {
    const ScaleCase cases[] = {
        {{}, fullHd, 2, std::nullopt},
        {{}, Size{3840, 2160}, 4, std::nullopt},
        {{}, std::nullopt, 1, std::nullopt},
        {{"--scale", "1"}, fullHd, 1, std::nullopt},
        {{"--scale", "3"}, fullHd, 3, std::nullopt},
        {{"--scale=4"}, fullHd, 4, std::nullopt},
        {{"--scale", "8"}, std::nullopt, 8, std::nullopt},
        {{"-x", "--scale", "2", "foo"}, std::nullopt, 2, std::nullopt},
        {{"--scale", "2", "--scale", "5"}, fullHd, 5, std::nullopt},  // the last one counts
        {{"--scalex", "3"}, fullHd, 2, std::nullopt},                 // not the option
        {{"--scale", "0"}, fullHd, 2, "0"},
        {{"--scale", "9"}, fullHd, 2, "9"},
        {{"--scale", "abc"}, fullHd, 2, "abc"},
        {{"--scale", ""}, fullHd, 2, ""},
        {{"--scale="}, fullHd, 2, ""},
        {{"--scale"}, fullHd, 2, ""},  // no value at all
        {{"--scale", "2x"}, fullHd, 2, "2x"},
        {{"--scale", "-1"}, fullHd, 2, "-1"},
        {{"--scale", "+3"}, fullHd, 2, "+3"},
        {{"--scale", "99999999999"}, std::nullopt, 1, "99999999999"},
    };
    // Word 0 is a program path, as chooseScale reads the words after it; the trace brackets each
    // word so an empty one shows as [].
    for (const ScaleCase& c : cases) {
        std::vector<std::string> arguments{"/usr/games/nurubero"};
        std::string line;
        for (const std::string& word : c.words) {
            arguments.push_back(word);
            line += " [" + word + "]";
        }
        SCOPED_TRACE("arguments:" + line);
        const game::ScaleChoice choice = game::chooseScale(arguments, c.desktop, picture);
        EXPECT_EQ(choice.scale, c.scale);
        if (!c.badValue) {
            EXPECT_EQ(choice.complaint, "");
            continue;
        }
        // The complaint names the bad value in double quotes, an empty one as "".
        EXPECT_NE(choice.complaint.find("\"" + *c.badValue + "\""), std::string::npos)
            << choice.complaint;
        EXPECT_EQ(choice.complaint.find('\n'), std::string::npos) << "one line";
    }
}

TEST(Options, ComplaintSaysWhatIsWantedAndWhatHappensInstead) {
    // The complaint starts with arguments[0] as given, states the range 1 to 8, and names the
    // scale used instead, here 2 from the 1920 x 1080 desktop.
    EXPECT_EQ(game::chooseScale({"nurubero", "--scale", "2x"}, fullHd, picture).complaint,
              "nurubero: --scale takes a whole number from 1 to 8, not \"2x\"; the window opens at "
              "scale 2");
}

TEST(Options, FullscreenKeys) {
    struct KeyCase {
        const char* name;
        std::int32_t symbol;
        std::uint32_t modifiers;
        bool toggles;
    };
    // F11 toggles with or without Shift; Return and keypad Enter toggle only with either Alt, Num
    // Lock not mattering, while Alt with F4 or a letter does not.
    const KeyCase cases[] = {
        {"F11", SDLK_F11, KMOD_NONE, true},
        {"Shift+F11", SDLK_F11, KMOD_LSHIFT, true},
        {"left Alt+Return", SDLK_RETURN, KMOD_LALT, true},
        {"right Alt+Return", SDLK_RETURN, KMOD_RALT, true},
        {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT | KMOD_NUM, true},
        {"Return", SDLK_RETURN, KMOD_NONE, false},
        {"Ctrl+Return", SDLK_RETURN, KMOD_LCTRL, false},
        {"Alt+F4", SDLK_F4, KMOD_LALT, false},
        {"F10", SDLK_F10, KMOD_NONE, false},
        {"Alt+f", SDLK_f, KMOD_LALT, false},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(game::togglesFullscreen(c.symbol, c.modifiers), c.toggles) << c.name;
    }
}

}  // namespace
