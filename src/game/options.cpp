// The --scale option and the fullscreen keys.
#include "game/options.h"

#include <SDL/SDL_keysym.h>

#include <algorithm>
#include <string_view>

namespace game {
namespace {

constexpr std::string_view scaleOption = "--scale";

// N as a scale, or nothing when it is not a whole number from 1 to maxScale.
std::optional<int> scaleOf(std::string_view text) {
    // Only one or two decimal digits pass, so signs, spaces and empty text are turned away and
    // std::stoi below cannot throw or overflow; "07" gives 7, "123" is refused before parsing.
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    const int value = std::stoi(std::string(text));
    if (value < 1 || value > zanpo::scale::maxScale) return std::nullopt;
    return value;
}

}  // namespace

ScaleChoice chooseScale(const std::vector<std::string>& arguments,
                        std::optional<zanpo::scale::Size> desktop, zanpo::scale::Size picture) {
    std::optional<std::string> given;
    // Element 0 is skipped; each later --scale overwrites the one before, so the last counts.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view word = arguments[i];
        if (word == scaleOption) {
            // A trailing "--scale" with no word after it gives an empty string, which scaleOf
            // refuses, so it earns a complaint.
            given = i + 1 < arguments.size() ? arguments[++i] : std::string();
        } else if (word.starts_with(scaleOption) && word[scaleOption.size()] == '=') {
            given = std::string(word.substr(scaleOption.size() + 1));
        }
    }
    const int automatic = zanpo::scale::defaultScale(desktop, picture);
    if (!given) return {automatic, {}};
    if (const std::optional<int> scale = scaleOf(*given)) return {*scale, {}};
    return {automatic, "nurubero: --scale takes a whole number from 1 to " +
                           std::to_string(zanpo::scale::maxScale) + ", not \"" + *given +
                           "\"; the window opens at scale " + std::to_string(automatic)};
}

bool togglesFullscreen(std::int32_t symbol, std::uint32_t modifiers) {
    // F11 toggles whatever modifiers are held.
    if (symbol == SDLK_F11) return true;
    return (symbol == SDLK_RETURN || symbol == SDLK_KP_ENTER) && (modifiers & KMOD_ALT) != 0;
}

}  // namespace game
