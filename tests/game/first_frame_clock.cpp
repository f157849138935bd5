// Preloaded into the real program to time its start (not a test): the wall-clock time of the first frame painted, then exit.
//
// With LD_PRELOAD naming this library and FIRST_FRAME_CLOCK_FILE naming a file, the program's
// first SDL_UpdateRect (the media layer paints the window with it) is carried out, the time
// after it (CLOCK_REALTIME, nanoseconds) is written to that file and the process ends at once
// with status 0.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" void SDL_UpdateRect(void* screen, std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h) {
    using UpdateRect = void (*)(void*, std::int32_t, std::int32_t, std::uint32_t, std::uint32_t);
    static const auto realUpdate = reinterpret_cast<UpdateRect>(dlsym(RTLD_NEXT, "SDL_UpdateRect"));
    realUpdate(screen, x, y, w, h);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("FIRST_FRAME_CLOCK_FILE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(file);
        }
    }
    _exit(0);
}
