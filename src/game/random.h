// The game's one pseudo-random source, and the draw interface through which the map generators take
// values.
#pragma once

#include <cstdint>

namespace game {

// A source of unsigned 32-bit values, each uniformly distributed over the whole range.
// Generators take one by reference so that tests can script the exact draw sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual std::uint32_t draw() = 0;
};

// The game's single source: a std::mt19937 seeded on first use (during start-up, when the maps
// are generated) from std::chrono::high_resolution_clock, so every run gets fresh maps.
// Only the map generators draw from it. Not thread-safe; the game has one thread.
RandomSource& gameRandom();

}  // namespace game
