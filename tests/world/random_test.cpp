// Tests of the game's random source: reseeding makes its draws, and so the maps, reproducible.
#include <gtest/gtest.h>

#include "game/dimensions.h"
#include "game/random.h"
#include "game/random_tools.h"
#include "game/world.h"

namespace {

TEST(GameRandom, TheSameSeedGivesTheSameMapsAndAnotherSeedOthers) {
    game::seedGameRandom(42);
    const auto floor = game::generateFloor(game::floorMapSize, game::floorMapSize);
    const auto walls = game::generateWalls(game::wallMapSize, game::wallMapSize);
    game::seedGameRandom(42);
    EXPECT_EQ(game::generateFloor(game::floorMapSize, game::floorMapSize), floor);
    EXPECT_EQ(game::generateWalls(game::wallMapSize, game::wallMapSize), walls);
    game::seedGameRandom(43);
    EXPECT_NE(game::generateFloor(game::floorMapSize, game::floorMapSize), floor);
}

}  // namespace
