// Preloaded into the real program to time its start (not a test): the wall-clock time of the first flip, then exit.
//
// With LD_PRELOAD naming this library and FIRST_FRAME_CLOCK_FILE naming a file, the program's
// first SDL_Flip is carried out, the time after it (CLOCK_REALTIME, nanoseconds) is written to
// that file and the process ends at once with status 0.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

extern "C" int SDL_Flip(void* screen) {
    using Flip = int (*)(void*);
    static const auto realFlip = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    const int result = realFlip(screen);
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("FIRST_FRAME_CLOCK_FILE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(file);
        }
    }
    _exit(0);
    return result;
}
