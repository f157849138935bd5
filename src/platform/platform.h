// Our own stand-ins for the operating-system services the game calls.
//
// Message box, beep, module path, working directory, window title, icon, handle and fullscreen
// state. The game was written against a desktop API whose calls take multi-byte (Shift_JIS) text
// and a native window handle; this header declares those calls, with the same names and contracts,
// for every system the game runs on. Each system has a folder of its own beside this header, and
// the build takes one: x11/ (Linux with X11, GTK 3 boxes), windows/ (the real calls) or web/ (a
// web page: <dialog> boxes, the canvas as the window; it has no prepareDesktopSession). What all
// share (box placement, the beep's tone) lies here. Nothing else in the game includes X11, GTK,
// iconv, Windows or emscripten headers.
//
// Link-time variants:
//   platform          process services (GetModuleFileNameA, SetCurrentDirectoryA), the window
//                     title and handle, Shift_JIS decoding, where boxes go and what runs while
//                     one is open. Declares MessageBoxA and MessageBeep but does not define them.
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

// A native window: the X11 id of the managed top-level window, the Windows HWND, or on a web page 1
// for the canvas. 0 means no window.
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

// A rectangle in pixels: (x, y) its top-left corner, x to the right and y down. Empty when
// width or height is not positive.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Where the game's picture lies in the owner window of the boxes: its rectangle in the window's
// client area (window pixels; empty for the whole client area) and the window pixels per
// picture pixel along each axis (a whole number, 1 or more). The whole window at scale 1 until
// set. Whoever scales or letterboxes the picture tells it here.
void setPicturePlacement(Rect picture, int scale);

// The part of the picture that boxes keep in view, in picture pixels: the one who speaks. Boxes
// are put beside it where the screen allows. Empty (the default): boxes are centred on the picture.
void setSpeakerArea(Rect speaker);

// The frame a window manager puts around a window, in pixels on each side.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// What placing a box depends on, all in screen pixels unless said otherwise.
struct BoxLayout {
    Rect workArea;     // the part of the screen windows may use
    Rect ownerClient;  // the owner window's client area
    Rect picture;   // the picture inside the owner's client area (window pixels); empty: all of it
    int scale = 1;  // window pixels per picture pixel
    Rect speaker;   // picture pixels; empty for none
    int boxWidth = 0;  // the box's client size
    int boxHeight = 0;
    FrameExtents frame;  // the window manager's frame around the box
};

// The screen position of the top-left corner of the box's frame; the framed box always lies
// inside the work area (when it is larger, its top-left corner does). Without a speaker the box
// is centred on the picture. With one, four places are tried in turn: below the speaker, above
// it, to its right, to its left, each 8 pixels away and centred on the speaker across that
// direction, then moved the least way that puts it inside the work area. The first that leaves
// the speaker uncovered is taken; when each covers some of it, the one covering least.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};
Point placeBox(const BoxLayout& layout);

// The width in pixels a box needs so that a title bar shows its caption: captionWidth, the
// caption's rendered width in pixels, plus room for the window manager's icon, buttons and
// padding (boxTitleMargin).
inline constexpr int boxTitleMargin = 128;
int boxWidthForCaption(int captionWidth);

// What the owner of a box wants while the box is open.
enum class BoxWatch { keepOpen, close };

// Called on the main thread about every 16 ms while a message box is open (the box's own event
// loop runs meanwhile and the caller of MessageBoxA is blocked), and once right after it has
// been shown. It keeps the owner window alive: repaints it, handles its events. Returning close
// closes the box at once, as its OK button would; MessageBoxA then returns IDOK.
// Null (the default) for none. The hook must not open a box of its own.
using BoxIdleHook = BoxWatch (*)();
void setBoxIdleHook(BoxIdleHook hook);
BoxIdleHook boxIdleHook();

// Where the picture lies and who speaks, as last set (see setPicturePlacement, setSpeakerArea).
Rect picturePlacement();
int pictureScale();
Rect speakerArea();

// Plays a short beep without blocking; type is the desktop API's sound type (simpleBeep for
// the simple beep) and does not change the sound. Returns non-zero when a sound was started,
// 0 when there was no way to make one. Never raises and never prints.
int MessageBeep(std::uint32_t type);

// Paths: the process services below give and take paths as UTF-8, whatever the system's code
// page, so that the game runs from any directory (on Windows they use the wide-character calls).

// The character that separates a path's directories on this system: '/' or '\\'.
extern const char directorySeparator;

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

// The managed top-level window of SDL's video surface (on X11 the window manager's child of the
// root, on Windows SDL's own window), the owner for message boxes; 0 when there is none (video
// mode not set yet, or a video driver without windows).
WindowHandle topLevelWindow();

// From now on the loss of the SDL window, destroyed by another client, puts a quit event (SDL_QUIT,
// the window's close request) on SDL's event queue, so that the game ends as if closed. Installs
// SDL's event filter; call once the video mode is set. Does nothing without an X11 window.
void quitWhenWindowLost();

// Asks the window system to show window over the whole screen without its frame (on), or as it
// was before (off); the display's mode never changes. On X11 through the desktop's standard
// window-state message: returns false, asking nothing, when no running window manager announces
// that it does this, or there is no X11 display. On Windows the window becomes a frameless one
// over its whole monitor and back. The new size reaches SDL as a resize of the window.
bool requestFullscreen(WindowHandle window, bool on);

// The SDL video-mode flags for the screen of a window that covers the screen at the window
// system's request (requestFullscreen returned true): on X11 the window manager hides the frame
// of a resizable window; on Windows the window is a frameless one over the whole monitor.
std::uint32_t fullscreenWindowFlags();

// The size of window's client area (x and y 0) where requestFullscreen has already given the
// window its new size when it returns, as on Windows: the game then opens its screen at that size
// at once, and sizes the window system reported before belong to the window as it was. nullopt
// where the new size arrives later as a resize of the window (X11, the page).
std::optional<Rect> sizeSetByRequest(WindowHandle window);

// Decodes Shift_JIS (code page 932) text to UTF-8. A byte sequence that is not Shift_JIS becomes
// U+FFFD; decoding goes on after it.
std::string sjisToUtf8(std::string_view sjis);

}  // namespace platform
