// What the player may choose on the command line and with the window keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "zanpo/scale/scale.h"

namespace game {

// The scale the window opens at, and the one-line complaint about a bad --scale (empty when
// there is none).
struct ScaleChoice {
    int scale = 1;
    std::string complaint;
    friend bool operator==(const ScaleChoice&, const ScaleChoice&) = default;
};

// Reads "--scale N" or "--scale=N" from the argument list (element 0 is the program's path and is
// skipped; the last --scale counts; other words are not read). N must be a whole number from 1 to
// zanpo::scale::maxScale, written in decimal digits only. Without it, or with a bad N, the scale is
// zanpo::scale::defaultScale of the desktop for the picture; a bad N also gets a complaint
// naming it.
ScaleChoice chooseScale(const std::vector<std::string>& arguments,
                        std::optional<zanpo::scale::Size> desktop, zanpo::scale::Size picture);

// Whether a key pressed (SDL 1.2 key symbol and modifier bits) asks to switch between the window
// and fullscreen: F11, or Return or the keypad's Enter with either Alt key.
bool togglesFullscreen(std::int32_t symbol, std::uint32_t modifiers);

}  // namespace game
