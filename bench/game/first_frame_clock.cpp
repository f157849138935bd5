// Preloaded into the real program to time its start (not a test): the wall-clock time of the first
// frame painted, or of the first box shown, then exit.
//
// With LD_PRELOAD naming this library and FIRST_FRAME_CLOCK_FILE naming a file, the time
// (CLOCK_REALTIME, nanoseconds) is written to that file and the process ends at once with status
// 0: by default after the program's first SDL_UpdateRect (the media layer paints the window with
// it); with FIRST_FRAME_CLOCK_AT=box once the first message box has been mapped on the screen
// (the server has reported it), up to 5 s after the box's dialog starts.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

bool atBox() {
    const char* at = std::getenv("FIRST_FRAME_CLOCK_AT");
    return at != nullptr && std::strcmp(at, "box") == 0;
}

[[noreturn]] void stampAndExit() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (const char* path = std::getenv("FIRST_FRAME_CLOCK_FILE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n",
                         static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(file);
        }
    }
    _exit(0);
}

template <typename F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

template <typename F>
F any(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
}

bool mapped = false;
int onMapEvent(void* /*widget*/, void* /*event*/, void* /*data*/) {
    mapped = true;
    return 0;
}

}  // namespace

extern "C" void SDL_UpdateRect(void* screen, std::int32_t x, std::int32_t y, std::uint32_t w,
                               std::uint32_t h) {
    using UpdateRect = void (*)(void*, std::int32_t, std::int32_t, std::uint32_t, std::uint32_t);
    static const auto realUpdate = next<UpdateRect>("SDL_UpdateRect");
    realUpdate(screen, x, y, w, h);
    if (!atBox()) stampAndExit();
}

// The box is shown before its dialog runs; the map event says the server has put it up.
extern "C" int gtk_dialog_run(void* dialog) {
    using Run = int (*)(void*);
    static const auto realRun = next<Run>("gtk_dialog_run");
    if (!atBox()) return realRun(dialog);
    using Connect = unsigned long (*)(void*, const char*, void*, void*, void*, int);
    using Mapped = int (*)(void*);
    using Iterate = int (*)(int);
    const auto connect = any<Connect>("g_signal_connect_data");
    const auto widgetMapped = any<Mapped>("gtk_widget_get_mapped");
    const auto iterate = any<Iterate>("gtk_main_iteration_do");
    connect(dialog, "map-event", reinterpret_cast<void*>(&onMapEvent), nullptr, nullptr, 0);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (;;) {
        if (mapped || widgetMapped == nullptr) break;
        iterate(0);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec - start.tv_sec > 5) break;
        if (!mapped) usleep(200);
    }
    stampAndExit();
}
