// Our own stand-ins for the operating-system services the game calls.
//
// Message box, beep, module path, working directory, window title, icon, handle and fullscreen state. The game
// was written against a desktop API whose calls take multi-byte (Shift_JIS) text and a
// native window handle; this header declares those calls, with the same names and contracts, for
// Linux with X11. Nothing else in the game includes X11, GTK or iconv headers.
//
// Link-time variants:
//   platform          process services (GetModuleFileNameA, SetCurrentDirectoryA), the window
//                     title and handle, Shift_JIS decoding. Declares MessageBoxA and MessageBeep
//                     but does not define them.
//   platform_desktop  the real MessageBoxA (a GTK 3 dialog, or a line on standard error where no
//                     display can be opened), MessageBeep (a short synthesized tone through
//                     SDL_mixer, or the X bell) and prepareDesktopSession. Linked into the game
//                     executable only.
//   dialog_recorder   (tests/support) records every box and beep instead; linked into tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A native window: the X11 id of the managed top-level window. 0 means no window.
using WindowHandle = std::uintptr_t;

// Message-box style flags and button codes, with the values of the desktop API.
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_ICONEXCLAMATION = 0x30;
inline constexpr int IDOK = 1;

// MessageBeep's sound type for the simple beep, the one the game asks for.
inline constexpr std::uint32_t simpleBeep = 0xFFFFFFFF;

// Shows a modal message box and blocks until it is closed.
// owner: the window the box belongs to (it stays above it), or 0 for none.
// text, caption: NUL-terminated Shift_JIS text; null text shows an empty box, null caption
// the default title "Error". A line feed in the text starts a new line.
// type: MB_OK, optionally | MB_ICONEXCLAMATION for the warning icon. There is one OK button.
// Returns the code of the button that closed the box: IDOK.
int MessageBoxA(WindowHandle owner, const char* text, const char* caption, std::uint32_t type);

// Plays a short beep without blocking; type is the desktop API's sound type (simpleBeep for
// the simple beep) and does not change the sound. Returns non-zero when a sound was started,
// 0 when there was no way to make one. Never raises and never prints.
int MessageBeep(std::uint32_t type);

// Writes the full path of the running executable into buffer, NUL-terminated; module must be
// null (the executable itself). Returns the length of the path without the NUL. When the path
// does not fit, the buffer receives its first size - 1 bytes and a NUL, and the result is size.
// Returns 0 on failure (non-null module, size 0, no path) with the buffer untouched.
std::uint32_t GetModuleFileNameA(void* module, char* buffer, std::uint32_t size);

// Makes path the working directory of the process. Returns false (and leaves the working
// directory as it was) when the path is null or cannot be entered.
bool SetCurrentDirectoryA(const char* path);

// Sets the title of the SDL window from NUL-terminated Shift_JIS text. SDL on X11 takes UTF-8,
// so the text is decoded first. The icon title is left alone. SDL writes the UTF-8 bytes into the
// old WM_NAME marked as Latin-1; it is written again here as compound text, which reads right.
// SDL's top-level window exists from SDL_Init on, so this works before the video mode is set.
void setWindowTitle(const char* title);

// The window's icon for the desktop's _NET_WM_ICON (SDL sets only the old icon hints): width x
// height pixels, row by row from the top-left, each 0xAARRGGBB (alpha 0 transparent, 0xFF
// opaque). An empty picture (a size 0, or fewer pixels than width x height) removes the property.
// Without an X11 window it does nothing.
void setWindowIconPixels(std::int32_t width, std::int32_t height,
                         const std::vector<std::uint32_t>& argb);

// Prepares the process for the desktop before SDL starts: without SDL_VIDEODRIVER (unset or
// empty) SDL may use the X11 window system only, so that with no display the game fails to
// start instead of drawing in the terminal; an explicit SDL_VIDEODRIVER is left alone. The
// audio library's own diagnostics (a machine without a sound card) are dropped, keeping standard
// error for the game's messages. Defined in platform_desktop.
void prepareDesktopSession();

// The window handle from SDL_GetWMInfo queried with an all-zero record (version 0.0.0), as the
// desktop API does it: nullopt when the call fails, otherwise the record's window. On X11 that
// record gets only SDL's inner drawing window, and 0 until the video mode is set.
std::optional<WindowHandle> queryWindowInfo();

// The managed top-level X11 window of SDL's video surface, the owner for message boxes; 0 when
// there is none (video mode not set yet, or a video driver without windows).
WindowHandle topLevelWindow();

// Asks the window manager to show window over the whole screen without its frame (on), or as it
// was before (off), through the desktop's standard window-state message. Returns false, asking
// nothing, when no running window manager announces that it does this, or there is no X11
// display. The new size reaches SDL as a resize of the window.
bool requestFullscreen(WindowHandle window, bool on);

// Decodes Shift_JIS (code page 932) text to UTF-8. A byte sequence that is not Shift_JIS becomes
// U+FFFD; decoding goes on after it.
std::string sjisToUtf8(std::string_view sjis);

}  // namespace platform
