// What every system's GetModuleFileNameA shares: handing the path found to the caller's buffer.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// Copies path into buffer (size bytes, size > 0) as GetModuleFileNameA promises: the whole path
// and a NUL when it fits, returning its length; otherwise its first size - 1 bytes and a NUL,
// returning size.
std::uint32_t copyModulePath(std::string_view path, char* buffer, std::uint32_t size);

}  // namespace platform
