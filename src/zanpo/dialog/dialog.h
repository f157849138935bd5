// showDialog: the one way the game shows a line of text, in a modal box owned by the game window.
#pragma once

#include <cstdint>
#include <string_view>

namespace zanpo::dialog {

// Shows text (UTF-8) in a modal message box captioned caption (UTF-8), owned by
// zanpo::vars::windowHandle, and blocks until it is closed. An empty text or caption counts as
// absent: the box gets no text, or the platform's default caption. type holds the message-box
// style flags (platform::MB_OK ...). Returns the code of the button that closed the box.
std::int32_t showDialog(std::string_view text, std::string_view caption, std::uint32_t type);

}  // namespace zanpo::dialog
