// Shift_JIS decoding and UTF-16 conversions through the system's own code-page tables.
#include "platform/platform.h"
#include "platform/windows/wide.h"

namespace platform {
namespace windows {
namespace {

constexpr UINT shiftJisCodePage = 932;

}  // namespace

// Two passes of MultiByteToWideChar: the first, with no output buffer, counts the UTF-16 units the
// bytes decode to, and the second fills a string of exactly that size. Empty input, or a count of
// zero or less, gives an empty string.
std::wstring widen(std::string_view bytes, UINT codePage) {
    if (bytes.empty()) return {};
    const int length = static_cast<int>(bytes.size());
    const int count = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    if (count <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), length, wide.data(), count);
    return wide;
}

// The same two passes with WideCharToMultiByte into UTF-8; the default-character arguments stay
// null, as UTF-8 takes none.
std::string utf8Of(std::wstring_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int count =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (count <= 0) return {};
    std::string utf8(static_cast<std::size_t>(count), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), count, nullptr, nullptr);
    return utf8;
}

}  // namespace windows

// Shift_JIS reaches UTF-8 through UTF-16, the form both system conversions share; a decode that
// yields nothing gives an empty string.
std::string sjisToUtf8(std::string_view sjis) {
    return windows::utf8Of(windows::widen(sjis, windows::shiftJisCodePage));
}

}  // namespace platform
