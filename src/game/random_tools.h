// For tools and tests only (the game seeds its source from the clock): reproducible maps.
#pragma once

#include <cstdint>

namespace game {

// Reseeds the game's source (gameRandom), making the following draws, and so the maps,
// reproducible.
void seedGameRandom(std::uint32_t seed);

}  // namespace game
