// The game's random source: a Mersenne Twister seeded from the high-resolution clock on first use.
#include "game/random.h"

#include "game/random_tools.h"

#include <chrono>
#include <random>

namespace game {
namespace {

class TwisterSource final : public RandomSource {
public:
    explicit TwisterSource(std::uint32_t seed) : engine_(seed) {}
    std::uint32_t draw() override { return static_cast<std::uint32_t>(engine_()); }
    void reseed(std::uint32_t seed) { engine_.seed(seed); }

private:
    std::mt19937 engine_;  // yields uniform values over the full 32-bit range
};

std::uint32_t clockSeed() {
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // Fold both halves in: the low half changes fastest, the high half tells far-apart runs apart.
    return static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
}

TwisterSource& theSource() {
    static TwisterSource source(clockSeed());
    return source;
}

}  // namespace

RandomSource& gameRandom() { return theSource(); }

void seedGameRandom(std::uint32_t seed) { theSource().reseed(seed); }

}  // namespace game
