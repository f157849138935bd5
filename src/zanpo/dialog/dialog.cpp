// showDialog: converts the texts to Shift_JIS and opens the platform's message box.
#include "zanpo/dialog/dialog.h"

#include "jcode/jcode.h"
#include "platform/platform.h"
#include "zanpo/init/init.h"
#include "zanpo/vars/vars.h"

#include <optional>
#include <string>

namespace zanpo::dialog {
namespace {

// The Shift_JIS form of a text, or nothing for an absent (empty) one.
std::optional<std::string> toSjis(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return jcode::utf8_to_sjis(text);
}

const char* pointerTo(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}

}  // namespace

std::int32_t showDialog(std::string_view text, std::string_view caption, std::uint32_t type) {
    const std::optional<std::string> sjisText = toSjis(text);
    const std::optional<std::string> sjisCaption = toSjis(caption);
    init::presentNow();  // the box stands over the game's latest frame, not one held back
    return platform::MessageBoxA(vars::windowHandle, pointerTo(sjisText), pointerTo(sjisCaption),
                                 type);
}

}  // namespace zanpo::dialog
