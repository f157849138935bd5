// The process services: the executable's own path and the working directory.
#include "platform/module_path.h"
#include "platform/platform.h"

#include <unistd.h>
#include <string>

namespace platform {

const char directorySeparator = '/';

std::uint32_t GetModuleFileNameA(void* module, char* buffer, std::uint32_t size) {
    if (module != nullptr || buffer == nullptr || size == 0) return 0;

    // readlink does not say whether it truncated, so read into a buffer that is surely larger
    // than the result and grow it until it is.
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length <= 0) return 0;
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            break;
        }
        path.resize(path.size() * 2);
    }

    return copyModulePath(path, buffer, size);
}

bool SetCurrentDirectoryA(const char* path) { return path != nullptr && chdir(path) == 0; }

}  // namespace platform
