// The process services on Windows: the executable's own path and the working directory, in UTF-8
// through the wide-character calls, so that any directory name works whatever the code page.
#include "platform/module_path.h"
#include "platform/platform.h"
#include "platform/windows/wide.h"

#include <string>

namespace platform {

const char directorySeparator = '\\';

std::uint32_t GetModuleFileNameA(void* module, char* buffer, std::uint32_t size) {
    if (module != nullptr || buffer == nullptr || size == 0) return 0;

    // The call truncates silently when the buffer is full: grow it until the path fits.
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
        if (length == 0) return 0;
        if (length < wide.size()) {
            wide.resize(length);
            break;
        }
        wide.resize(wide.size() * 2);
    }

    const std::string path = windows::utf8Of(wide);
    if (path.empty()) return 0;
    return copyModulePath(path, buffer, size);
}

bool SetCurrentDirectoryA(const char* path) {
    if (path == nullptr) return false;
    const std::wstring wide = windows::widen(path, CP_UTF8);
    return !wide.empty() && ::SetCurrentDirectoryW(wide.c_str()) != 0;
}

}  // namespace platform
