// Test stand-in for the desktop's message box and beep: records every box and beep, answers IDOK.
//
// Link the `dialog_recorder` target into a test instead of `platform_desktop`; every
// platform::MessageBoxA and platform::MessageBeep made by the code under test then lands here.
// Single-threaded, like the game.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace dialog_recorder {

// One message box as the code under test opened it. text and caption are decoded from Shift_JIS
// to UTF-8; nullopt stands for a null pointer.
struct Box {
    platform::WindowHandle owner = 0;
    std::optional<std::string> text;
    std::optional<std::string> caption;
    std::uint32_t type = 0;

    friend bool operator==(const Box&, const Box&) = default;
};

// Every box since the start or the last clear, oldest first.
const std::vector<Box>& boxes();

// The type argument of every beep since the start or the last clear, oldest first; its size
// is the number of beeps.
const std::vector<std::uint32_t>& beeps();

// Forgets all boxes and beeps, removes the hook and answers IDOK again.
void clear();

// The button code every following box returns (IDOK until set).
void answer(int buttonCode);

// Called with each box right after it is recorded, while the code under test waits for the
// box to close: a test can look at the state of the game at that moment. Empty for none.
void onBox(std::function<void(const Box&)> hook);

// Lets gtest print boxes in failure messages.
void PrintTo(const Box& box, std::ostream* out);

}  // namespace dialog_recorder
