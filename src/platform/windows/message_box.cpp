// MessageBoxA: the system's own message box, shown through its wide entry, beside the speaker.
//
// The text arrives as Shift_JIS. The narrow entry would show it right only where the system's
// code page is Japanese; decoded from code page 932 it reads right on every system.
#include "platform/platform.h"

#include <windows.h>

#include <string>
#include <vector>

#include "platform/windows/wide.h"

namespace platform {
namespace {

constexpr UINT shiftJisCodePage = 932;
constexpr UINT watchInterval = 16;  // milliseconds between two calls of the idle hook

// The one box open at a time: the game's thread shows them one after another.
struct OpenBox {
    HWND owner = nullptr;
    HWND box = nullptr;
    std::wstring caption;
    HHOOK creation = nullptr;  // finds the box as it is created
    HHOOK keys = nullptr;      // hands the box its keys while the idle hook reads messages
    WNDPROC boxProcedure = nullptr;
    UINT_PTR watch = 0;  // the timer that runs the idle hook
    int width = 0;       // the box's width, frame included, when widened for its caption
    bool ownerFreed = false;
};
OpenBox current;

// The caption's width in pixels in the system's title-bar font.
int captionWidth(HWND box, const std::wstring& caption) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return 0;
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(box);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(box, dc);
    DeleteObject(font);
    return size.cx;
}

Rect rectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Moves every control of the box right by dx pixels.
void shiftControls(HWND box, int dx) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    for (HWND control : controls) {
        RECT r{};
        GetWindowRect(control, &r);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&r), 2);
        SetWindowPos(control, nullptr, r.left + dx, r.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// Widens the box for its caption and puts it beside the speaker in the owner's picture. Returns
// the width, frame included, it was widened to; 0 when it was wide enough.
int arrange(HWND box, HWND owner, const std::wstring& caption) {
    RECT frame{};
    RECT client{};
    GetWindowRect(box, &frame);
    GetClientRect(box, &client);
    POINT origin{0, 0};
    ClientToScreen(box, &origin);
    BoxLayout layout;
    layout.frame = {origin.x - frame.left, frame.right - origin.x - client.right,
                    origin.y - frame.top, frame.bottom - origin.y - client.bottom};
    layout.boxWidth = client.right;
    layout.boxHeight = client.bottom;

    const int wanted = boxWidthForCaption(captionWidth(box, caption));
    int widened = 0;
    if (wanted > layout.boxWidth) {
        shiftControls(box, (wanted - layout.boxWidth) / 2);
        layout.boxWidth = wanted;
        widened = wanted + layout.frame.left + layout.frame.right;
        SetWindowPos(box, nullptr, 0, 0, widened, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (owner == nullptr) return widened;  // the system centres a box of its own

    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
    layout.workArea = rectOf(monitor.rcWork);
    RECT ownerClient{};
    GetClientRect(owner, &ownerClient);
    MapWindowPoints(owner, nullptr, reinterpret_cast<POINT*>(&ownerClient), 2);
    layout.ownerClient = rectOf(ownerClient);
    layout.picture = picturePlacement();
    layout.scale = pictureScale();
    layout.speaker = speakerArea();
    const Point at = placeBox(layout);
    SetWindowPos(box, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return widened;
}

// A window manager may give the box back the size it had when it was first mapped: widened again.
void keepWidth() {
    RECT frame{};
    if (current.width == 0 || !GetWindowRect(current.box, &frame)) return;
    if (frame.right - frame.left < current.width) {
        SetWindowPos(current.box, nullptr, 0, 0, current.width, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// While the idle hook runs, whoever reads the thread's messages (SDL reads them all) would take
// the box's keys from the box's own loop: they go through the box's dialog handling instead, so
// that Return still presses OK. Keys aimed at the owner are the box's too: the owner, enabled
// again, can take the focus while the box is open (the desktop activates a window shown just
// before its box, as at a start-up error; a click on it does the same).
LRESULT CALLBACK keepBoxKeys(int code, WPARAM removal, LPARAM message) {
    if (code == HC_ACTION && removal == PM_REMOVE && current.box != nullptr) {
        MSG* msg = reinterpret_cast<MSG*>(message);
        const bool plainKey = msg->message == WM_KEYDOWN || msg->message == WM_KEYUP ||
                              msg->message == WM_CHAR;  // Alt+F4 stays the game's
        if (msg->hwnd == current.owner && plainKey) msg->hwnd = current.box;
        if ((msg->hwnd == current.box || IsChild(current.box, msg->hwnd)) &&
            IsDialogMessageW(current.box, msg)) {
            msg->message = WM_NULL;
        }
    }
    return CallNextHookEx(nullptr, code, removal, message);
}

// Runs the owner's idle hook; closes the box when it says so. A timer procedure.
void CALLBACK watchOwner(HWND /*window*/, UINT /*message*/, UINT_PTR /*timer*/, DWORD /*time*/) {
    if (current.box == nullptr) return;
    if (!current.ownerFreed && current.owner != nullptr) {
        // The box disables its owner; the game window stays closable meanwhile, as the game
        // ends on its close request even while a box is open.
        current.ownerFreed = true;
        EnableWindow(current.owner, TRUE);
    }
    keepWidth();
    const BoxIdleHook hook = boxIdleHook();
    if (hook == nullptr) return;
    const BoxWatch watch = hook();
    if (watch == BoxWatch::close) PostMessageW(current.box, WM_COMMAND, IDOK, 0);
}

bool isMessageBox(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return std::wstring_view(name) == L"#32770";
}

// The box's own window procedure, wrapped: once the box has laid itself out (WM_INITDIALOG) and
// before it shows, it is widened and placed, and the idle hook starts.
LRESULT CALLBACK arrangeAfterLayout(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(current.boxProcedure, box, message, wParam, lParam);
    if (message == WM_INITDIALOG && box == current.box) {
        current.width = arrange(box, current.owner, current.caption);
        current.watch = SetTimer(nullptr, 0, watchInterval, watchOwner);
    }
    return result;
}

// Finds the box as it is created, owned by the game window, and wraps its window procedure.
LRESULT CALLBACK findBox(int code, WPARAM window, LPARAM info) {
    if (code == HCBT_CREATEWND && current.box == nullptr) {
        HWND created = reinterpret_cast<HWND>(window);
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(info)->lpcs;
        if (create->hwndParent == current.owner && isMessageBox(created)) {
            current.box = created;
            current.boxProcedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                created, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(arrangeAfterLayout)));
        }
    }
    return CallNextHookEx(nullptr, code, window, info);
}

}  // namespace

int MessageBoxA(WindowHandle owner, const char* text, const char* caption, std::uint32_t type) {
    const std::wstring wideText = text != nullptr ? windows::widen(text, shiftJisCodePage) : L"";
    const std::wstring wideCaption =
        windows::widen(caption != nullptr ? caption : "Error", shiftJisCodePage);

    HWND ownerWindow = reinterpret_cast<HWND>(owner);
    if (ownerWindow != nullptr && !IsWindow(ownerWindow)) ownerWindow = nullptr;
    current = OpenBox{};
    current.owner = ownerWindow;
    current.caption = wideCaption;
    current.creation = SetWindowsHookExW(WH_CBT, findBox, nullptr, GetCurrentThreadId());
    // For the box's whole life: a hook set just before the idle hook reads the messages may not
    // be called for them (Wine refreshes a thread's set of hooks only now and then).
    current.keys = SetWindowsHookExW(WH_GETMESSAGE, keepBoxKeys, nullptr, GetCurrentThreadId());
    const int result =
        MessageBoxW(ownerWindow, wideText.c_str(), wideCaption.c_str(), type | MB_SETFOREGROUND);
    if (current.watch != 0) KillTimer(nullptr, current.watch);
    if (current.creation != nullptr) UnhookWindowsHookEx(current.creation);
    if (current.keys != nullptr) UnhookWindowsHookEx(current.keys);
    current = OpenBox{};
    return result != 0 ? result : IDOK;
}

}  // namespace platform
