// Storage of the framework-wide variables.
#include "zanpo/vars/vars.h"

namespace zanpo::vars {

platform::WindowHandle windowHandle = 0;

}  // namespace zanpo::vars
