// Preloaded into the real program by desktop tests: the wall clock stands still, so the game's maps
// come from a known seed.
//
// With LD_PRELOAD naming this library, every reading of the standard library's system clock gives
// FIXED_SEED nanoseconds after the epoch (7 when unset). The game seeds its random source from
// that clock at start, folding the two 32-bit halves of the count together: any FIXED_SEED below
// 2^32 is then the seed itself, the one `frame_preview --seed` takes. SDL's own timing reads
// other clocks and is not touched.
#include <chrono>
#include <cstdint>
#include <cstdlib>

std::chrono::system_clock::time_point std::chrono::system_clock::now() noexcept {
    const char* text = std::getenv("FIXED_SEED");
    const std::int64_t seed = text != nullptr ? std::strtoll(text, nullptr, 10) : 7;
    return time_point(duration(seed));
}
