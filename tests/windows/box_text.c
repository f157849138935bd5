// Prints the message of an open message box, found by its caption, as UTF-8 (a helper the Wine
// tests run under the game's wineserver: the box's own text, with no screen reading); or the
// display's DPI as a program aware of it sees it.
//
// usage: box_text CAPTION | box_text --dpi
// Exits 0 with the text (or the dots per inch, a decimal number) on standard output, 1 when no box
// with that caption is open, 2 on bad arguments.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <wchar.h>

// The message's static control in a message box.
#define MESSAGE_CONTROL 0xFFFF

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        fputs("usage: box_text CAPTION\n", stderr);
        return 2;
    }
    if (wcscmp(argv[1], L"--dpi") == 0) {
        SetProcessDPIAware();
        HDC screen = GetDC(NULL);
        printf("%d", GetDeviceCaps(screen, LOGPIXELSY));
        ReleaseDC(NULL, screen);
        return 0;
    }
    HWND box = FindWindowW(L"#32770", argv[1]);
    if (box == NULL) return 1;
    static wchar_t text[8192];
    static char utf8[4 * 8192];
    const int length = GetDlgItemTextW(box, MESSAGE_CONTROL, text, 8192);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, (int)sizeof utf8, NULL, NULL);
    _setmode(_fileno(stdout), _O_BINARY);
    fwrite(utf8, 1, (size_t)bytes, stdout);
    return 0;
}
