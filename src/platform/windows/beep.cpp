// MessageBeep: the system's own.
#include "platform/platform.h"

#include <windows.h>

namespace platform {

int MessageBeep(std::uint32_t type) { return ::MessageBeep(type) != 0 ? 1 : 0; }

}  // namespace platform
