// The module path into the caller's buffer, truncated as the desktop API truncates it.
#include "platform/module_path.h"

#include <cstring>

namespace platform {

std::uint32_t copyModulePath(std::string_view path, char* buffer, std::uint32_t size) {
    if (path.size() < size) {
        std::memcpy(buffer, path.data(), path.size());
        buffer[path.size()] = '\0';
        return static_cast<std::uint32_t>(path.size());
    }
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    return size;
}

}  // namespace platform
