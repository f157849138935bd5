// MessageBeep on a web page: the synthesized tone through the mixer, which the page plays.
#include "platform/platform.h"
#include "platform/tone.h"

namespace platform {

int MessageBeep(std::uint32_t /*type: every sound type gives the same beep*/) {
    return playBeepTone() ? 1 : 0;
}

}  // namespace platform
