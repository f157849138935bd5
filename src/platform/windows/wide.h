// Text between the game's byte strings and the wide (UTF-16) strings of the Windows calls.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::windows {

// bytes in the given code page (CP_UTF8, or 932 for Shift_JIS) as UTF-16. A sequence that is not
// valid there becomes U+FFFD.
std::wstring widen(std::string_view bytes, UINT codePage);

// UTF-16 text as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf8Of(std::wstring_view text);

}  // namespace platform::windows
